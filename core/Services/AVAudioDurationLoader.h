#pragma once

#include "Services/AudioDurationLoading.h"

namespace vocapel {

// Stands in on Linux for the AVFoundation duration loader, over FFmpeg.
// The length of an audio file as the media library measures it: the length the container
// states, otherwise the span of its audio stream's packets.
// Stateless; calls may run on any thread at once.
class AVAudioDurationLoader final : public AudioDurationLoading {
public:
    double duration(const QUrl& url) override;
};

} // namespace vocapel
