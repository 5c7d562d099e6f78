#pragma once

#include <QByteArray>
#include <optional>

namespace vocapel::WavDuration {

// The length in seconds that a RIFF/WAVE file's header declares: its "data" chunk's size
// over the byte rate of the "fmt " chunk before it. None for anything else.
std::optional<double> seconds(const QByteArray& wav);

} // namespace vocapel::WavDuration
