#pragma once

#include "Services/OutputMuting.h"

#include <QString>

namespace vocapel {

// Mute of the sound server's default output (on PulseAudio the default sink), looked up
// afresh at every call. A server that does not answer fails the call after a short
// wait instead of blocking the caller.
class CoreAudioOutputMuter : public OutputMuting {
public:
    static constexpr int timeoutMs = 2000;

    // `server` is the sound server to talk to; empty means the session's own.
    explicit CoreAudioOutputMuter(QString server = {});

    // Both throw CoreAudioOperationError.
    bool isDefaultOutputMuted() override;
    void setDefaultOutputMuted(bool muted) override;

private:
    QString m_server;
};

} // namespace vocapel
