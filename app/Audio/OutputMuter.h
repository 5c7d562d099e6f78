#pragma once

#include "Audio/OutputMuting.h"

namespace vocapel {

class OutputMuteBackend;

// Mute of the default output device (on Linux the sound server's default sink), through
// the platform layer's backend, looked up afresh at every call. A server that does not
// answer fails the call after the backend's short time-out instead of blocking the caller.
class OutputMuter : public OutputMuting {
public:
    explicit OutputMuter(OutputMuteBackend& backend);

    // Both throw AudioOperationError.
    bool isDefaultOutputMuted() override;
    void setDefaultOutputMuted(bool muted) override;

private:
    OutputMuteBackend& m_backend;
};

} // namespace vocapel
