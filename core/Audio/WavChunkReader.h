#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// Where a RIFF/WAVE file keeps its samples and in which format, for the program's own WAV
// readers. A file is "RIFF", a size (not trusted), "WAVE", then chunks: a 4-byte id, a
// little-endian 32-bit body size, the body and a pad byte after an odd-sized body.
namespace vocapel::WavChunkReader {

// The fields of a "fmt " chunk that the program looks at.
struct Format {
    quint32 chunkSize = 0;
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;

    friend bool operator==(const Format&, const Format&) = default;
};

// Where the samples of a file are: its first "data" chunk and the last "fmt " chunk before it.
struct Layout {
    Format format;
    // The data chunk's body: its first byte in the file and its declared size, which ends
    // within the file.
    qint64 dataOffset = 0;
    qint64 dataSize = 0;

    friend bool operator==(const Layout&, const Layout&) = default;
};

// Walks the chunks up to the first "data" chunk. `head` holds the file's first bytes (the
// whole file, or only the part with its header) and `fileSize` the file's full length. None
// when the file is not "RIFF"..."WAVE", when a chunk header up to the data lies outside
// `head`, when any chunk up to the data (the data included) declares a body running past
// `fileSize`, when a "fmt " chunk is shorter than 16 bytes or its first 16 bytes lie
// outside `head`, or when the data has no "fmt " before it.
std::optional<Layout> read(QByteArrayView head, qint64 fileSize);

// The same over a whole file.
inline std::optional<Layout> read(QByteArrayView wav)
{
    return read(wav, wav.size());
}

} // namespace vocapel::WavChunkReader
