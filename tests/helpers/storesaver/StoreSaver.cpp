// Saves every kind of store file in an endless loop, for tests that kill it mid-save.
//
//   storesaver DIRECTORY
//
// Prints the number of each finished round on stdout ("1", "2", ...).
#include "Storage/DataStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vocapel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DataStore store(QString::fromLocal8Bit(argv[1]), nullptr);
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0));
    for (int round = 1;; ++round) {
        AppConfig config = store.loadConfig();
        // Two sizes, so a cut file never looks like the other one.
        config.inputDevice = QString(round % 2 ? 10 : 3000, QLatin1Char('x'));
        store.saveConfig(config);
        QList<DictionaryEntry> entries;
        for (int n = 0; n < round % 40 + 1; ++n) {
            DictionaryEntry entry;
            entry.surface = QStringLiteral("語%1").arg(n);
            entry.reading = QStringLiteral("ご");
            entries.append(entry);
        }
        store.saveDictionary(entries);
        HistoryRecord record;
        record.ts = DataStore::historyTimestamp(start.addSecs(round));
        record.text = QStringLiteral("記録 %1").arg(round);
        record.dur = 1;
        record.elapsed = 1;
        record.mode = QStringLiteral("dictate");
        store.addHistory(record);
        store.addUsage(1, start, ModelProvider::gemini);
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
