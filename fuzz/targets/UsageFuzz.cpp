// "stats.json" as a crash or a hand edit may leave it: the summary never fails, and a use
// added to it counts once for its day.
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

#include <QDateTime>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store = ScratchStore::shared().storeWith(QStringLiteral("stats.json"), data, size);
    withoutExceptions([&] {
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
        const UsageSummary before = store.usageSummary(date);
        store.addUsage(2.0, date, ModelProvider::gemini);
        const UsageSummary after = store.usageSummary(date);
        // One more while the count is exact in the file's JSON numbers (magnitude below
        // 2^53); past that, never fewer (such a count is damage the store only keeps).
        constexpr qint64 exactLimit = qint64(1) << 53;
        if (before.todayRequests > -exactLimit && before.todayRequests < exactLimit)
            FUZZ_EXPECT(after.todayRequests == before.todayRequests + 1);
        else
            FUZZ_EXPECT(after.todayRequests >= before.todayRequests);
        if (before.todayGeminiRequests > -exactLimit && before.todayGeminiRequests < exactLimit)
            FUZZ_EXPECT(after.todayGeminiRequests == before.todayGeminiRequests + 1);
        else
            FUZZ_EXPECT(after.todayGeminiRequests >= before.todayGeminiRequests);
    });
    return 0;
}
