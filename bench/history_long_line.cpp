// Loading a history whose first line is 100 MB (a damaged or hand-edited file) beside 300
// records. The load must hold no more than 1.5 times the file at its peak (the whole line
// parsed as JSON took about ten times as much), and is timed against reading the file
// whole. The append that trims such a file is timed and measured too, for the record.
#include "Reports/MemoryFootprintProbe.h"
#include "Storage/DataStore.h"

#include "BenchTiming.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr qsizetype longLineBytes = 100 * 1000 * 1000;
constexpr double peakLimitRatio = 1.5;
constexpr int rounds = 3;

constexpr double megabytes(double bytes)
{
    return bytes / (1000.0 * 1000.0);
}

// Peak resident memory above the resident memory at the start, in bytes, while `work` runs;
// negative when the process information cannot be read.
template <typename F> double peakGrowth(F&& work)
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // "5" resets the peak resident size to the current one.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    const auto before = MemoryFootprint::current();
    work();
    const auto after = MemoryFootprint::current();
    if (!before || !after)
        return -1;
    return double(after->peakFootprint) - double(before->footprint);
}

HistoryRecord record(const QDateTime& date, const QString& text)
{
    HistoryRecord made;
    made.ts = DataStore::historyTimestamp(date);
    made.text = text;
    made.dur = 12.3;
    made.elapsed = 2.1;
    made.mode = QStringLiteral("dictate");
    made.audio = QStringLiteral("rec_%1.m4a").arg(made.ts).replace(u' ', u'_').replace(u':', u'-');
    return made;
}

// A well-formed record as long as the line may get: the worst case for a parser.
void writeHistory(const QString& path, const QDateTime& base)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray head = R"({"ts":"2025-12-31 08:00:00","dur":1,"elapsed":1,"text":")";
    file.write(head);
    const QByteArray block(1000 * 1000, 'a');
    for (qsizetype written = head.size(); written < longLineBytes - 3; written += block.size())
        file.write(block.left(longLineBytes - 3 - written));
    file.write("\"}\n");
    QDir(QFileInfo(path).path()).mkdir(QStringLiteral("recordings"));
    for (int i = 0; i < DataStore::historyLimit; ++i) {
        const QString text = QStringLiteral("これはテスト用の文字起こし結果です。%1").arg(i);
        const HistoryRecord made = record(base.addSecs(i), text);
        file.write(made.toJsonLine() + '\n');
        QFile audio(QFileInfo(path).path() + QStringLiteral("/recordings/") + *made.audio);
        if (audio.open(QIODevice::WriteOnly))
            audio.write("m4a");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DataStore store(dir.path(), nullptr);
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
    const QString path = store.filePath(QStringLiteral("history.jsonl"));
    writeHistory(path, base);
    const double fileBytes = double(QFileInfo(path).size());

    qsizetype shown = 0;
    const double peak
        = peakGrowth([&] { shown = store.loadHistory(DataStore::historyLimit).size(); });
    const double load = bench::bestSeconds(
        rounds, [&] { benchmark::DoNotOptimize(store.loadHistory(DataStore::historyLimit)); });
    const double read = bench::bestSeconds(rounds, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    });

    std::printf("history of %.1f MB: a first line of %.1f MB and %lld records shown\n",
        megabytes(fileBytes), megabytes(double(longLineBytes)), static_cast<long long>(shown));
    const bool memoryOk = peak >= 0 && peak <= peakLimitRatio * fileBytes && shown == 300;
    std::printf("loadHistory peak memory growth %8.1f MB = %.2f x the file (target <= %.1f) %s\n",
        megabytes(peak), peak / fileBytes, peakLimitRatio, memoryOk ? "ok" : "TOO MUCH");
    std::printf("loadHistory %8.1f ms vs reading the file whole %8.1f ms  ratio %5.2f\n",
        load * 1000, read * 1000, load / read);

    // For the record, no target: the clean-up at launch looks for the names of the 300
    // kept recordings in the long line, which holds no record.
    const double cleanupPeak = peakGrowth([&] { store.cleanupOrphanedRecordings(); });
    const double cleanup = bench::bestSeconds(rounds, [&] { store.cleanupOrphanedRecordings(); });
    std::printf("cleanupOrphanedRecordings peak memory growth %8.1f MB = %.2f x the file, %8.1f "
                "ms\n",
        megabytes(cleanupPeak), cleanupPeak / fileBytes, cleanup * 1000);

    // For the record, no target: an append that trims keeps the long line, so it reads and
    // writes the whole file.
    int next = DataStore::historyLimit;
    const double appendPeak = peakGrowth(
        [&] { store.addHistory(record(base.addSecs(next++), QStringLiteral("追加"))); });
    const double append = bench::bestSeconds(
        rounds, [&] { store.addHistory(record(base.addSecs(next++), QStringLiteral("追加"))); });
    std::printf("addHistory (trim) peak memory growth %8.1f MB = %.2f x the file, %8.1f ms\n",
        megabytes(appendPeak), appendPeak / fileBytes, append * 1000);
    return memoryOk ? 0 : 1;
}
