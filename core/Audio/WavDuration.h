#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace vocapel::WavDuration {

// The length in seconds that a RIFF/WAVE file's header declares: its "data" chunk's size
// over the byte rate of the "fmt " chunk before it. None for anything else, and for a file
// whose data (or any chunk before it) runs past the file's end.
std::optional<double> seconds(const QByteArray& wav);

// The same from the file's first bytes (`head`, enough to hold its header) and the file's
// full length.
std::optional<double> seconds(const QByteArray& head, qint64 fileSize);

} // namespace vocapel::WavDuration
