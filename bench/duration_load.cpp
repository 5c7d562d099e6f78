// The duration loader on a 15 MiB variable bit-rate MP3 without a frame table (so every
// packet is read) against ffprobe counting the same file's packets, measured in the same
// run. Prints the ratio with its target.
#include "Audio/Encoding/AudioDurationLoader.h"

#include "BenchTiming.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 7;
constexpr qint64 fileSize = 15 * 1024 * 1024;

bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
            process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        std::fprintf(stderr, "ffmpeg and ffprobe are needed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    // Noise switched on and off every five seconds: the encoder's bit rate swings, and
    // without the Xing frame nothing states the length.
    if (!run(ffmpeg,
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("anoisesrc=c=pink:a=0.4:d=1500:r=44100"), QStringLiteral("-af"),
                QStringLiteral("volume='if(lt(mod(t,10),5),1,0.02)':eval=frame"),
                QStringLiteral("-q:a"), QStringLiteral("2"), QStringLiteral("-write_xing"),
                QStringLiteral("0"), QStringLiteral("-fs"), QString::number(fileSize), path}))
        return 1;
    // The encoder stops near the size; cut it to the limit exactly (mid-frame, as a
    // truncated file would be).
    QFile(path).resize(fileSize);
    std::printf("file: %lld bytes\n", QFile(path).size());

    AudioDurationLoader loader;
    const QUrl url = QUrl::fromLocalFile(path);
    double seconds = 0;
    const double measured = bench::bestSeconds(rounds, [&] { seconds = loader.duration(url); });
    QByteArray packets;
    const double reference = bench::bestSeconds(rounds, [&] {
        run(ffprobe,
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_packets"),
                QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_packets"),
                QStringLiteral("-of"), QStringLiteral("csv=p=0"), path},
            &packets);
    });

    const double ratio = measured / reference;
    const double target = 1.5;
    std::printf("duration %.2f s (ffprobe: %s packets)\n", seconds, packets.trimmed().constData());
    std::printf("%-34s %8.3f ms vs %8.3f ms  ratio %5.2f (target <= %.1f) %s\n",
        "duration of a 15 MiB VBR mp3", measured * 1000, reference * 1000, ratio, target,
        ratio <= target ? "ok" : "TOO SLOW");
    return ratio <= target ? 0 : 1;
}
