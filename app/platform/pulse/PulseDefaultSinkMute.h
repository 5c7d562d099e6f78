#pragma once

#include "platform/OutputMuteBackend.h"

#include <QString>

namespace vocapel::pulse {

// The error code is pa_context_errno, or a PA_ERR_* code where the server gave none.
using SinkMuteResult = OutputMuteResult;

// Each call opens its own short-lived connection and gives up after `timeoutMs`, so a
// sound server that stopped answering costs the caller that long at most. An empty
// `server` means the usual one (PULSE_SERVER, then the session's default).
SinkMuteResult readDefaultSinkMute(const QString& server, int timeoutMs);
SinkMuteResult writeDefaultSinkMute(const QString& server, bool muted, int timeoutMs);

} // namespace vocapel::pulse

namespace vocapel {

// The default sink's mute of a PulseAudio (or PipeWire) server: `server` is the one to talk
// to, empty for the session's own.
class PulseOutputMuteBackend final : public OutputMuteBackend {
public:
    explicit PulseOutputMuteBackend(QString server = {});

    OutputMuteResult readMute() override;
    OutputMuteResult writeMute(bool muted) override;

private:
    QString m_server;
};

} // namespace vocapel
