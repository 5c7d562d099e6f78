#pragma once

#include <QtGlobal>

namespace vocapel {

// The counters of one live session: `final` and `interim` events handled, and the
// seconds spent waiting after the end-of-audio message.
struct LiveTranscribeMetrics {
    qint64 finalCount = 0;
    qint64 interimCount = 0;
    double waitSeconds = 0;

    bool operator==(const LiveTranscribeMetrics&) const = default;
};

} // namespace vocapel
