#pragma once

#include <QByteArray>

namespace vocapel {

// The WebSocket under a live session. Implementations are safe to call from several
// threads at once: sends come from the caller and from the audio consumer, `receive`
// blocks on the receive thread, and `cancel` may come from anywhere.
class LiveSocketProtocol {
public:
    virtual ~LiveSocketProtocol() = default;

    // Sends one message as a text frame; blocks until it is handed to the connection.
    // Throws when the connection is not (or no longer) open.
    virtual void send(const QByteArray& message) = 0;

    // Blocks until the next message arrives and returns its bytes. Throws when the
    // connection is closed or broken, including by `cancel`.
    virtual QByteArray receive() = 0;

    // Closes the connection with `code` and wakes a blocked `receive`. Never blocks for
    // long; calling it again is harmless.
    virtual void cancel(int code) = 0;
};

} // namespace vocapel
