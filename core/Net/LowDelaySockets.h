#pragma once

namespace vocapel {

// Qt's HTTP and WebSocket clients leave Nagle's algorithm on and give no way to reach their
// sockets. A request leaves in more than one write (the header, then the body), so on a
// kept-alive connection its last piece waits for the server's delayed acknowledgement,
// about 40 ms each time. An implementation turns the delay off on the process's own
// sockets; the platform layer provides it.
class LowDelaySockets {
public:
    virtual ~LowDelaySockets() = default;

    // Sets TCP_NODELAY on every TCP socket this process holds open (IPv4 and IPv6; local
    // sockets are left alone). Returns how many sockets it set. Called from any thread; a
    // few microseconds for a few hundred open files.
    virtual int applyToAll() = 0;
};

} // namespace vocapel
