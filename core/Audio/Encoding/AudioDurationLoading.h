#pragma once

#include <QUrl>

namespace vocapel {

// Measures how long an audio file plays.
class AudioDurationLoading {
public:
    virtual ~AudioDurationLoading() = default;

    // The length in seconds of the local file `url` names; 0 when it cannot be known.
    // Blocks while the file is read; never throws.
    virtual double duration(const QUrl& url) = 0;
};

} // namespace vocapel
