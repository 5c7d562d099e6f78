#include "Audio/WavChunkReader.h"
#include "Audio/WavEncoder.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace vocapel::WavChunkReader {

void PrintTo(const Layout& layout, std::ostream* out)
{
    const Format& f = layout.format;
    *out << "{fmt " << f.chunkSize << " bytes: tag " << f.formatTag << ", " << f.channels << " ch, "
         << f.sampleRate << " Hz, " << f.byteRate << " B/s, align " << f.blockAlign << ", "
         << f.bitsPerSample << " bits; data at " << layout.dataOffset << ", " << layout.dataSize
         << " bytes}";
}

} // namespace vocapel::WavChunkReader

using namespace vocapel;
using WavChunkReader::Format;
using WavChunkReader::Layout;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

// A chunk declaring `declared` bytes with `body` after it (padded when odd and asked to).
QByteArray chunk(const char* id, quint32 declared, const QByteArray& body, bool pad = true)
{
    QByteArray bytes = QByteArray(id, 4) + le32(declared) + body;
    if (pad && body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray chunk(const char* id, const QByteArray& body, bool pad = true)
{
    return chunk(id, quint32(body.size()), body, pad);
}

// The RIFF size field is left 0: readers do not trust it.
QByteArray riff(const QByteArray& chunks, const char* form = "WAVE")
{
    return QByteArray("RIFF") + le32(0) + form + chunks;
}

QByteArray fmtBody(const Format& f, int extra = 0)
{
    return le16(f.formatTag) + le16(f.channels) + le32(f.sampleRate) + le32(f.byteRate)
        + le16(f.blockAlign) + le16(f.bitsPerSample) + QByteArray(extra, 'e');
}

QByteArray fmt(const Format& f, int extra = 0)
{
    return chunk("fmt ", fmtBody(f, extra));
}

constexpr Format mono16k{16, 1, 1, 16000, 32000, 2, 16};
constexpr Format stereo44k{16, 1, 2, 44100, 176400, 4, 16};
constexpr Format float48k{16, 3, 1, 48000, 192000, 4, 32};

Format withChunkSize(Format f, quint32 size)
{
    f.chunkSize = size;
    return f;
}

const QByteArray samples("\x01\x00\x02\x00\x03\x00\x04\x00", 8);

TEST(WavChunkReader, FindsTheDataAndTheFormatBeforeIt)
{
    struct Case {
        const char* what;
        QByteArray wav;
        Layout expected;
    };
    const Case cases[] = {
        {"the program's own encoder", WavEncoder::encode(std::vector<qint16>{1, 2, 3, 4}, 16000, 1),
            {mono16k, 44, 8}},
        {"minimal file", riff(fmt(mono16k) + chunk("data", samples)), {mono16k, 44, 8}},
        {"every fmt field", riff(fmt(stereo44k) + chunk("data", samples)), {stereo44k, 44, 8}},
        {"chunks before the format and before the data",
            riff(chunk("junk", "1234") + fmt(mono16k) + chunk("fact", "abcd")
                + chunk("data", samples)),
            {mono16k, 68, 8}},
        {"an odd-sized chunk is followed by a pad byte",
            riff(fmt(mono16k) + chunk("LIST", "INFOabc") + chunk("data", samples)),
            {mono16k, 60, 8}},
        {"a format chunk longer than 16 bytes", riff(fmt(float48k, 2) + chunk("data", samples)),
            {withChunkSize(float48k, 18), 46, 8}},
        {"the last format before the data counts",
            riff(fmt(float48k) + fmt(mono16k) + chunk("data", samples)), {mono16k, 68, 8}},
        {"an empty data chunk", riff(fmt(mono16k) + chunk("data", "")), {mono16k, 44, 0}},
        // The reader does not judge the samples: an odd size is the caller's to refuse.
        {"an odd data size", riff(fmt(mono16k) + chunk("data", "abc", false)), {mono16k, 44, 3}},
        {"a data chunk ending exactly at the end", riff(fmt(mono16k) + chunk("data", 8, samples)),
            {mono16k, 44, 8}},
        {"bytes after the data", riff(fmt(mono16k) + chunk("data", samples)) + "trailing",
            {mono16k, 44, 8}},
        {"chunks after the data are not looked at",
            riff(fmt(mono16k) + chunk("data", samples) + chunk("bad ", 0xFFFFFFFF, "")),
            {mono16k, 44, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WavChunkReader::read(c.wav), c.expected);
    }
}

TEST(WavChunkReader, RefusesMalformedFiles)
{
    const QByteArray good = riff(fmt(mono16k) + chunk("data", samples));
    struct Case {
        const char* what;
        QByteArray wav;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"11 bytes", good.left(11)},
        {"only the RIFF header", good.left(12)},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"not WAVE", riff(fmt(mono16k) + chunk("data", samples), "AVI ")},
        {"a truncated chunk header", riff(fmt(mono16k)) + "data\x08"},
        {"a header cut inside the format", good.left(30)},
        {"data before the format", riff(chunk("data", samples) + fmt(mono16k))},
        {"no format at all", riff(chunk("data", samples))},
        {"a format shorter than 16 bytes",
            riff(chunk("fmt ", fmtBody(mono16k).left(14)) + chunk("data", samples))},
        {"a short format before a good one",
            riff(chunk("fmt ", fmtBody(mono16k).left(14)) + fmt(mono16k) + chunk("data", samples))},
        {"a format declaring more bytes than the file has",
            riff(chunk("fmt ", 18, fmtBody(mono16k)))},
        {"data running one byte past the end", riff(fmt(mono16k) + chunk("data", 9, samples))},
        {"data cut short", good.chopped(1)},
        {"a chunk before the data running past the end",
            riff(fmt(mono16k) + chunk("LIST", 100, "abcd") + chunk("data", samples))},
        // A size near 4 GiB must not wrap the position back into the file.
        {"chunk size 0xFFFFFFF8",
            riff(fmt(mono16k) + chunk("LIST", 0xFFFFFFF8, "") + chunk("data", samples))},
        {"chunk size 0xFFFFFFFF",
            riff(fmt(mono16k) + chunk("LIST", 0xFFFFFFFF, "") + chunk("data", samples))},
        {"data size 0xFFFFFFFE", riff(fmt(mono16k) + chunk("data", 0xFFFFFFFE, samples))},
        {"no data chunk", riff(fmt(mono16k) + chunk("LIST", "abcd"))},
        {"an odd chunk whose pad byte is missing",
            riff(fmt(mono16k) + chunk("LIST", "abc", false) + chunk("data", samples))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WavChunkReader::read(c.wav), std::nullopt);
    }
}

// A caller may hand over only the first bytes of a file with the file's full size.
TEST(WavChunkReader, ReadsAHeaderPrefixAgainstTheFileSize)
{
    const QByteArray wav
        = riff(chunk("LIST", "abc") + fmt(mono16k) + chunk("data", QByteArray(32000, 'x')));
    const Layout expected{mono16k, 56, 32000};
    const QByteArray head = wav.left(100);
    struct Case {
        const char* what;
        QByteArray head;
        qint64 fileSize;
        std::optional<Layout> expected;
    };
    const Case cases[] = {
        {"the header and the full size", head, wav.size(), expected},
        {"exactly the header", wav.left(56), wav.size(), expected},
        {"a file larger than its data", head, wav.size() + 10, expected},
        {"the data ends past the file", head, wav.size() - 1, std::nullopt},
        {"the head taken as the whole file", head, head.size(), std::nullopt},
        {"the data header cut off", wav.left(55), wav.size(), std::nullopt},
        {"the format fields cut off", wav.left(47), wav.size(), std::nullopt},
        // Bytes past the stated end are not part of the file.
        {"a head longer than the file", wav, 55, std::nullopt},
        {"a negative size", head, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WavChunkReader::read(c.head, c.fileSize), c.expected);
    }
}

} // namespace
