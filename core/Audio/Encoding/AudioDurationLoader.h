#pragma once

#include "Audio/Encoding/AudioDurationLoading.h"

namespace vocapel {

// The length of an audio file as the media library measures it: the length the container
// states, otherwise the span of its audio stream's packets.
// Stateless; calls may run on any thread at once.
class AudioDurationLoader final : public AudioDurationLoading {
public:
    double duration(const QUrl& url) override;
};

} // namespace vocapel
