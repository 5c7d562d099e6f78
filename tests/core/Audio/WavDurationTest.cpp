#include "Audio/WavDuration.h"
#include "Audio/WavEncoder.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

using namespace vocapel;

namespace {

QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray bytes(id, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(body.size()), size);
    bytes.append(size, 4);
    bytes.append(body);
    if (body.size() % 2 != 0)
        bytes.append('\0');
    return bytes;
}

QByteArray riff(const QByteArray& chunks)
{
    return QByteArray("RIFF\0\0\0\0WAVE", 12) + chunks;
}

QByteArray fmtBody(quint32 byteRate)
{
    QByteArray body(16, '\0');
    qToLittleEndian<quint16>(1, body.data());
    qToLittleEndian<quint16>(1, body.data() + 2);
    qToLittleEndian<quint32>(byteRate / 2, body.data() + 4);
    qToLittleEndian<quint32>(byteRate, body.data() + 8);
    qToLittleEndian<quint16>(2, body.data() + 12);
    qToLittleEndian<quint16>(16, body.data() + 14);
    return body;
}

TEST(WavDuration, ReadsTheLengthTheHeaderDeclares)
{
    // 0.5 s at 16 kHz mono, from the program's own encoder.
    const std::vector<qint16> samples(8000, 100);
    EXPECT_DOUBLE_EQ(*WavDuration::seconds(WavEncoder::encode(samples, 16000, 1)), 0.5);
    // An odd-sized chunk before "fmt " is padded; the header with the file's size is enough.
    const QByteArray withList = riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(88200))
        + chunk("data", QByteArray(44100, 'x')));
    EXPECT_DOUBLE_EQ(*WavDuration::seconds(withList), 0.5);
    EXPECT_DOUBLE_EQ(*WavDuration::seconds(withList.left(100), withList.size()), 0.5);
}

TEST(WavDuration, RefusesDataRunningPastTheEndOfTheFile)
{
    const QByteArray wav
        = riff(chunk("fmt ", fmtBody(32000)) + chunk("data", QByteArray(16000, 'x')));
    ASSERT_DOUBLE_EQ(*WavDuration::seconds(wav), 0.5);
    EXPECT_FALSE(WavDuration::seconds(wav.chopped(1)).has_value());
    EXPECT_FALSE(WavDuration::seconds(wav.left(100)).has_value());
    EXPECT_FALSE(WavDuration::seconds(wav.left(100), wav.size() - 1).has_value());
}

TEST(WavDuration, RejectsWhatIsNoWave)
{
    const QByteArray cases[] = {
        QByteArray(), QByteArray("RIFF\0\0\0\0AVI ", 12),
        riff(chunk("data", QByteArray(100, 'x'))), // no format before the data
        riff(chunk("fmt ", fmtBody(0)) + chunk("data", QByteArray(100, 'x'))),
        riff(chunk("fmt ", QByteArray(8, '\0'))),
        riff(chunk("fmt ", fmtBody(32000))), // no data chunk
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(WavDuration::seconds(bytes).has_value()) << bytes.toHex().toStdString();
}

} // namespace
