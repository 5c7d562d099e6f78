#pragma once

#include <QtGlobal>

namespace vocapel {

// Offered by recorders that can tell how much audio they hold; the memory summary reads
// it when present.
class RecorderDiagnostics {
public:
    virtual ~RecorderDiagnostics() = default;

    // The number of samples currently held (read under the recorder's lock).
    virtual qint64 bufferedSampleCount() const = 0;
};

} // namespace vocapel
