#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <span>

namespace vocapel::WavEncoder {

// The size of the canonical header written before the samples.
inline constexpr qsizetype headerSize = 44;

// A PCM WAV file: the 44-byte canonical header ("RIFF", "fmt " of 16 bytes, "data")
// followed by the samples as 16-bit little-endian integers. Throws WavEncodingError when a
// header field would not fit its width (negative values, or a data size, byte rate or
// block alignment past the field's limit) rather than writing a wrapped, misleading size.
QByteArray encode(std::span<const qint16> samples, int sampleRate, int channels);

} // namespace vocapel::WavEncoder
