#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdio>

namespace vocapel::bench {

// The reference of the M4A benchmarks: the ffmpeg command turning the WAV at `input` into
// 48 kbit/s 16 kHz mono AAC at `output` with its default settings. Its wall-clock time in
// seconds, or a negative number (with a message on standard error) when it cannot run.
inline double ffmpegSeconds(const QString& input, const QString& output)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "the ffmpeg program is not installed\n");
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(ffmpeg,
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
            input, QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
            QStringLiteral("48k"), QStringLiteral("-ar"), QStringLiteral("16000"),
            QStringLiteral("-ac"), QStringLiteral("1"), output});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace vocapel::bench
