#pragma once

#include "platform/KeyEventBackend.h"

#include <QString>
#include <functional>

namespace vocapel {

class X11Connection;

// Synthetic keystrokes through the XTEST extension. Without XTEST the backend is
// unavailable and posts nothing. The keys depend on the focused window: terminal
// emulators paste and copy with other keys than Control+V and Control+C, and some only
// paste the PRIMARY selection.
class X11KeyEventBackend final : public KeyEventBackend {
public:
    using LogSink = std::function<void(const QString&)>;

    // Longest wait for another program to hand over its selection. The calling thread
    // blocks meanwhile, so it stays below the paste service's own wait after a copy.
    static constexpr int selectionTimeoutMs = 200;

    // `connection` must be the one that holds the global hotkeys' grabs.
    explicit X11KeyEventBackend(X11Connection& connection, LogSink log = {});

    bool isAvailable() const override { return m_hasXTest; }
    bool postCommandKey(CommandKey key) override;

private:
    bool paste();
    bool copy();
    bool copyPrimaryToClipboard();

    X11Connection& m_connection;
    bool m_hasXTest;
    LogSink m_log;
};

} // namespace vocapel
