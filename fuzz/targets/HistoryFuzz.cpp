// "history.jsonl" as a crash, an editor or another version may leave it: reading never
// fails, and a record appended to it is the newest one the next read finds.
#include "Services/DataStore.h"
#include "support/FuzzSupport.h"

#include <QDateTime>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store
        = ScratchStore::shared().storeWith(QStringLiteral("history.jsonl"), data, size);
    withoutExceptions([&] {
        const QList<HistoryRecord> before = store.loadHistory(DataStore::historyLimit);
        FUZZ_EXPECT(before.size() <= DataStore::historyLimit);

        const QString text = QStringLiteral("追加した記録 %1").arg(size);
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1765000000 + qint64(size), Qt::UTC);
        store.addHistory(text, 1.5, 0.5, QStringLiteral("dictate"), std::nullopt, std::nullopt,
            std::nullopt, date, std::nullopt);
        const QList<HistoryRecord> after = store.loadHistory(1);
        FUZZ_EXPECT(after.size() == 1);
        FUZZ_EXPECT(after.first().text == text);
        FUZZ_EXPECT(after.first().ts == DataStore::historyTimestamp(date));
    });
    return 0;
}
