// "history.jsonl" as a crash, an editor or another version may leave it: reading never
// fails, and a record appended to it is the newest one the next read finds.
#include "Storage/DataStore.h"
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

        HistoryRecord added;
        added.ts = DataStore::historyTimestamp(
            QDateTime::fromSecsSinceEpoch(1765000000 + qint64(size), Qt::UTC));
        added.dur = 1.5;
        added.elapsed = 0.5;
        added.text = QStringLiteral("追加した記録 %1").arg(size);
        added.mode = QStringLiteral("dictate");
        store.addHistory(added);
        const QList<HistoryRecord> after = store.loadHistory(1);
        FUZZ_EXPECT(after.size() == 1);
        FUZZ_EXPECT(after.first().text == added.text);
        FUZZ_EXPECT(after.first().ts == added.ts);
    });
    return 0;
}
