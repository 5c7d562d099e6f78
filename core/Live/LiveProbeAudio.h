#pragma once

#include <QUrl>
#include <QtGlobal>
#include <vector>

namespace vocapel::LiveProbeAudio {

// Every audio frame of a local file in any format the media library reads, mixed to one
// channel and resampled to 16 kHz signed 16-bit samples. A file that opens but holds no
// audio frames gives no samples.
// Throws FileError when the file cannot be opened, read or decoded (noSuchFile for a missing
// file, readFailed for anything else), and RecorderError (converterUnavailable) when no
// converter to 16 kHz can be made, and MediaModuleError when the media module cannot be
// loaded.
std::vector<qint16> samples(const QUrl& from);

} // namespace vocapel::LiveProbeAudio
