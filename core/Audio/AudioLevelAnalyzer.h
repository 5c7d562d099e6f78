#pragma once

#include "Audio/AudioLevelMeasurement.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

namespace vocapel::AudioLevelAnalyzer {

// Samples per analysis frame: 100 ms at 16 kHz.
inline constexpr qsizetype frameLength = 1600;

// Peak, rms and the loudness of the full frames (a final partial frame counts towards
// peak and rms only). A frame whose root is exactly 0 is -100 dB; with no full frame both
// levels are -100 dB.
AudioLevelMeasurement measure(std::span<const qint16> samples);

// True for an empty list, for at most one frame standing 10 dB above the floor with an
// rms below 0.03, and for a peak below 0.02 with an rms below 0.004.
bool isSilent(std::span<const qint16> samples);

// The samples of the first "data" chunk of a RIFF/WAVE file whose preceding "fmt " chunk
// says 16-bit integer PCM; nothing for any other or malformed input.
std::optional<std::vector<qint16>> samples(const QByteArray& wav);

} // namespace vocapel::AudioLevelAnalyzer
