#pragma once

#include <QString>

namespace vocapel::pulse {

// The outcome of one question or change about the PulseAudio default sink's mute.
struct SinkMuteResult {
    enum class Failure {
        none,
        defaultSink, // no connection, no server info or no default sink
        readMute, // the sink's information could not be read
        writeMute, // the server refused the change
    };
    Failure failure = Failure::none;
    int error = 0; // pa_context_errno, or a PA_ERR_* code where the server gave none
    bool muted = false;

    bool ok() const { return failure == Failure::none; }
};

// Each call opens its own short-lived connection and gives up after `timeoutMs`, so a
// sound server that stopped answering costs the caller that long at most. An empty
// `server` means the usual one (PULSE_SERVER, then the session's default).
SinkMuteResult readDefaultSinkMute(const QString& server, int timeoutMs);
SinkMuteResult writeDefaultSinkMute(const QString& server, bool muted, int timeoutMs);

} // namespace vocapel::pulse
