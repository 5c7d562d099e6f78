// One append to a keyboard log that has grown past its cap, at two file sizes, beside a
// plain append to the same file. Cutting back must read only the kept tail (about
// 131,073 bytes) whatever the size; the bytes read come from /proc/self/io. The times are
// shown, not compared: freeing what lies past the kept tail grows with the file.
#include "Phone/Bridge/KeyboardFileLogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using namespace vocapel;

namespace {

constexpr int rounds = 10;

// Bytes this process has read so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

void rebuild(const QString& path, const QByteArray& content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

QByteArray lines(qsizetype size)
{
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += "2026-03-05 09:05:07.042 keyboard event " + QByteArray::number(i) + '\n';
    return text.left(size);
}

struct Measure {
    double seconds = 1e9;
    long long read = 0;
};

template <typename F> Measure measure(const QString& path, const QByteArray& content, F&& append)
{
    Measure best;
    const long long probe = bytesRead();
    const long long overhead = bytesRead() - probe;
    for (int i = 0; i < rounds; ++i) {
        rebuild(path, content);
        const long long before = bytesRead();
        const auto start = std::chrono::steady_clock::now();
        append();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best.read = bytesRead() - before - overhead;
        best.seconds = std::min(best.seconds, elapsed.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keyboard.log"));
    const KeyboardFileLogger logger(QUrl::fromLocalFile(path));
    const QDateTime now = QDateTime::currentDateTime();
    logger.append(QStringLiteral("warm-up"), now);

    for (const qsizetype size : {qsizetype(300'000), qsizetype(3'000'000)}) {
        const QByteArray content = lines(size);
        const Measure cut = measure(
            path, content, [&] { logger.append(QStringLiteral("キー入力のテスト行"), now); });
        const Measure plain = measure(path, content, [&] {
            QFile file(path);
            file.open(QIODevice::WriteOnly | QIODevice::Append);
            file.write("2026-03-05 09:05:07.042 plain line\n");
        });
        std::printf("%9lld bytes: append with cut %8.3f ms, read %7lld bytes | plain QFile append "
                    "%8.3f ms, read %lld bytes\n",
            static_cast<long long>(size), cut.seconds * 1000, cut.read, plain.seconds * 1000,
            plain.read);
    }
    return 0;
}
