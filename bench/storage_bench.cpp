// Data-store operations on realistic file sizes against the plain file work they cannot
// avoid, measured in the same run. Prints one ratio per operation with its target.
#include "Foundation/FileSupport.h"
#include "Storage/DataStore.h"

#include "BenchTiming.h"
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 15;

template <typename F> double bestSeconds(F&& work)
{
    return bench::bestSeconds(rounds, std::forward<F>(work));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

bool report(const char* what, double measured, double reference, double target)
{
    const double ratio = measured / reference;
    std::printf("%-34s %8.3f ms vs %8.3f ms  ratio %5.2f (target <= %.1f) %s\n", what,
        measured * 1000, reference * 1000, ratio, target, ratio <= target ? "ok" : "TOO SLOW");
    return ratio <= target;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DataStore store(dir.path(), nullptr);
    bool ok = true;

    // History of 300 records.
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < DataStore::historyLimit; ++i) {
        HistoryRecord record;
        record.ts = DataStore::historyTimestamp(base.addSecs(i));
        record.text = QStringLiteral("これはテスト用の文字起こし結果です。%1").arg(i).repeated(3);
        record.dur = 12.3;
        record.elapsed = 2.1;
        record.mode = QStringLiteral("dictate");
        record.audio = QStringLiteral("rec_%1.m4a").arg(i);
        store.addHistory(record);
    }
    const QString historyPath = store.filePath(QStringLiteral("history.jsonl"));
    const double load = bestSeconds([&] { benchmark::DoNotOptimize(store.loadHistory(300)); });
    const double parse = bestSeconds([&] {
        int count = 0;
        for (const QByteArray& line : readAll(historyPath).split('\n'))
            count += QJsonDocument::fromJson(line).isObject();
        benchmark::DoNotOptimize(count);
    });
    ok &= report("loadHistory(300)", load, parse, 1.5);

    const QByteArray historyBytes = readAll(historyPath);
    HistoryRecord added;
    added.ts = DataStore::historyTimestamp(base.addSecs(100000));
    added.text = QStringLiteral("追加");
    added.dur = 1;
    added.elapsed = 1;
    added.mode = QStringLiteral("dictate");
    const double append = bestSeconds([&] { store.addHistory(added); });
    const double saveFile = bestSeconds([&] {
        QSaveFile file(dir.filePath(QStringLiteral("copy.jsonl")));
        file.open(QIODevice::WriteOnly);
        file.write(historyBytes);
        file.commit();
    });
    ok &= report("addHistory at 300 records", append, saveFile, 4.0);

    // Examples file with 5,000 pairs.
    QByteArray examples;
    for (int i = 0; i < 5000; ++i)
        examples += QStringLiteral(
            "\n----\n【話したまま】\nえーと今日は%1の件で\n【整形後】\n今日は%1の件で。\n")
                        .arg(i)
                        .toUtf8();
    FileSupport::writeAtomically(store.filePath(QStringLiteral("examples.txt")), examples);
    const double loadExamples
        = bestSeconds([&] { benchmark::DoNotOptimize(store.loadExamples(6, 8000)); });
    const double decode = bestSeconds([&] {
        QStringDecoder decoder(QStringDecoder::Utf8);
        benchmark::DoNotOptimize(
            QString(decoder.decode(readAll(store.filePath(QStringLiteral("examples.txt"))))));
    });
    ok &= report("loadExamples(6, 8000) of 5000 pairs", loadExamples, decode, 2.0);

    // Dictionary of 2,000 entries.
    QList<DictionaryEntry> entries(2000);
    for (int i = 0; i < entries.size(); ++i) {
        entries[i].surface = QStringLiteral("単語%1").arg(i);
        entries[i].reading = QStringLiteral("たんご%1").arg(i);
        entries[i].wrongs
            = QStringList{QStringLiteral("たんこ%1").arg(i), QStringLiteral("短語%1").arg(i)};
    }
    store.saveDictionary(entries);
    const double loadDictionary
        = bestSeconds([&] { benchmark::DoNotOptimize(store.loadDictionary()); });
    const double split = bestSeconds([&] {
        const QString text
            = QString::fromUtf8(readAll(store.filePath(QStringLiteral("dictionary.txt"))));
        int fields = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            fields += line.split(QLatin1Char(',')).size();
        benchmark::DoNotOptimize(fields);
    });
    ok &= report("loadDictionary of 2000 entries", loadDictionary, split, 3.0);
    return ok ? 0 : 1;
}
