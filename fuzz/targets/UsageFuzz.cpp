// "stats.json" as a crash or a hand edit may leave it: the summary never fails, and a use
// added to it counts once for its day.
#include "Services/DataStore.h"
#include "support/FuzzSupport.h"

#include <QDateTime>
#include <limits>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store = ScratchStore::shared().storeWith(QStringLiteral("stats.json"), data, size);
    withoutExceptions([&] {
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
        const UsageSummary before = store.usageSummary(date);
        store.addUsage(2.0, date);
        const UsageSummary after = store.usageSummary(date);
        // One more, or already the largest count there is.
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        FUZZ_EXPECT(before.todayRequests == largest
                ? after.todayRequests == largest
                : after.todayRequests == before.todayRequests + 1);
    });
    return 0;
}
