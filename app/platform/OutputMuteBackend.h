#pragma once

#include <chrono>

namespace vocapel {

// The outcome of one question or change about the default output's mute.
struct OutputMuteResult {
    enum class Failure {
        none,
        defaultOutput, // no connection to the sound server, or no default output
        readMute, // the output's state could not be read
        writeMute, // the sound server refused the change
    };
    Failure failure = Failure::none;
    int error = 0; // the sound server's error code
    bool muted = false;

    bool ok() const { return failure == Failure::none; }
};

// Mute of the sound server's default output, looked up afresh at every call. A call
// gives up after `timeout`, so a server that stopped answering never blocks for long.
class OutputMuteBackend {
public:
    static constexpr std::chrono::milliseconds timeout{2000};

    virtual ~OutputMuteBackend() = default;
    virtual OutputMuteResult readMute() = 0;
    virtual OutputMuteResult writeMute(bool muted) = 0;
};

} // namespace vocapel
