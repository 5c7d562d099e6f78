#include "Audio/WavEncoder.h"
#include "Audio/WavEncodingError.h"

#include "support/ExternalTool.h"
#include "support/TempDataDir.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <vector>

using namespace vocapel;

namespace {

quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

TEST(WavEncoder, WritesTheCanonicalHeader)
{
    struct Case {
        int sampleRate;
        int channels;
        int sampleCount;
    };
    const Case cases[] = {
        {16000, 1, 0},
        {16000, 1, 3},
        {44100, 2, 10},
        {8000, 6, 12},
        {65538, 32767, 1},
        {2147483647, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.sampleRate << " Hz, " << c.channels << " ch, " << c.sampleCount << " samples");
        const std::vector<qint16> samples(size_t(c.sampleCount), 7);
        const QByteArray wav = WavEncoder::encode(samples, c.sampleRate, c.channels);
        const quint32 dataSize = quint32(c.sampleCount) * 2;
        ASSERT_EQ(wav.size(), 44 + qsizetype(dataSize));
        EXPECT_EQ(wav.mid(0, 4), "RIFF");
        EXPECT_EQ(u32(wav, 4), 36 + dataSize);
        EXPECT_EQ(wav.mid(8, 4), "WAVE");
        EXPECT_EQ(wav.mid(12, 4), "fmt ");
        EXPECT_EQ(u32(wav, 16), 16u);
        EXPECT_EQ(u16(wav, 20), 1u);
        EXPECT_EQ(u16(wav, 22), quint16(c.channels));
        EXPECT_EQ(u32(wav, 24), quint32(c.sampleRate));
        EXPECT_EQ(u32(wav, 28), quint32(quint64(c.sampleRate) * c.channels * 2));
        EXPECT_EQ(u16(wav, 32), quint16(c.channels * 2));
        EXPECT_EQ(u16(wav, 34), 16u);
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(u32(wav, 40), dataSize);
    }
}

TEST(WavEncoder, WritesSamplesLittleEndianInOrder)
{
    const std::vector<qint16> samples = {0, 1, -1, 32767, -32768, 0x1234};
    const QByteArray wav = WavEncoder::encode(samples, 16000, 1);
    EXPECT_EQ(wav.mid(44),
        QByteArray::fromHex("0000"
                            "0100"
                            "ffff"
                            "ff7f"
                            "0080"
                            "3412"));
}

// A header field that cannot hold its value must never be written wrapped: a wrapped
// size makes the file look short or long to every reader.
TEST(WavEncoder, RefusesValuesThatDoNotFitTheirField)
{
    struct Case {
        const char* what;
        int sampleRate;
        int channels;
    };
    const Case cases[] = {
        {"negative rate", -1, 1},
        {"negative channels", 16000, -1},
        {"block alignment past 16 bits", 8000, 32768},
        {"byte rate past 32 bits", 65539, 32767},
        {"byte rate past 32 bits with large rate", 2147483647, 2},
    };
    const std::vector<qint16> samples(4, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(WavEncoder::encode(samples, c.sampleRate, c.channels), WavEncodingError);
    }
}

TEST(WavEncoder, RefusesADataSizeThatWouldWrapTheRiffSize)
{
    // 2,147,483,630 samples make 36 + data size one past 4 GiB - 1. The samples are
    // mapped, never touched: the encoder must refuse before reading them.
    const size_t count = 2147483630;
    const size_t bytes = count * sizeof(qint16);
    void* mapped
        = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        GTEST_SKIP() << "cannot reserve 4 GiB of address space";
    const std::span<const qint16> samples(static_cast<const qint16*>(mapped), count);
    EXPECT_THROW(WavEncoder::encode(samples, 16000, 1), WavEncodingError);
    munmap(mapped, bytes);
}

class WavEncoderWithPython : public test::TempDataDir { };

TEST_F(WavEncoderWithPython, ReadsBackAsMono16BitAt16kHz)
{
    const auto python = test::findTool(QStringLiteral("python3"));
    if (!python)
        GTEST_SKIP() << "python3 is not installed";
    const int counts[] = {0, 1, 16000, 40001};
    QStringList arguments = {QStringLiteral("-c"),
        QStringLiteral("import sys, wave\n"
                       "for name in sys.argv[1:]:\n"
                       "    with wave.open(name, 'rb') as w:\n"
                       "        p = w.getparams()\n"
                       "        frames = w.readframes(p[3])\n"
                       "    print(p[0], p[1], p[2], p[3], len(frames))\n")};
    QByteArray expected;
    for (const int count : counts) {
        std::vector<qint16> samples(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            samples[size_t(i)] = qint16((i * 37) % 65536 - 32768);
        const QString name = QStringLiteral("clip-%1.wav").arg(count);
        writeFile(name, WavEncoder::encode(samples, 16000, 1));
        arguments.append(path(name));
        expected += QStringLiteral("1 2 16000 %1 %2\n").arg(count).arg(count * 2).toUtf8();
    }
    const auto run = test::runTool(*python, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardOutput, expected);
}
