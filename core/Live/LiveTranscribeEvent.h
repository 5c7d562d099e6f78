#pragma once

#include <QString>
#include <variant>

namespace vocapel {

// What a live session reports. Each case is a small value; events are copied between
// threads freely.

// A confirmed piece of transcript.
struct LiveFinal {
    QString text;
    bool operator==(const LiveFinal&) const = default;
};

// The current provisional transcript, replacing the previous one.
struct LiveInterim {
    QString text;
    bool operator==(const LiveInterim&) const = default;
};

// The service reported an error.
struct LiveError {
    QString message;
    bool operator==(const LiveError&) const = default;
};

// The session was lost or given up by the client.
struct LiveDisconnected {
    QString reason;
    bool operator==(const LiveDisconnected&) const = default;
};

// The service accepted the setup message.
struct LiveSetupComplete {
    bool operator==(const LiveSetupComplete&) const = default;
};

// The service announced that it will close the connection.
struct LiveGoAway {
    bool operator==(const LiveGoAway&) const = default;
};

using LiveTranscribeEvent = std::variant<LiveFinal, LiveInterim, LiveError, LiveDisconnected,
    LiveSetupComplete, LiveGoAway>;

} // namespace vocapel
