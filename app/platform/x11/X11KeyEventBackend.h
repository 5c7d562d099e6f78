#pragma once

#include "platform/KeyEventBackend.h"

namespace vocapel {

class X11Connection;

// Synthetic keystrokes through the XTEST extension. Without XTEST the backend is
// unavailable and posts nothing.
class X11KeyEventBackend final : public KeyEventBackend {
public:
    // `connection` must be the one that holds the global hotkeys' grabs.
    explicit X11KeyEventBackend(X11Connection& connection);

    bool isAvailable() const override { return m_hasXTest; }
    bool postCommandKey(CommandKey key) override;

private:
    X11Connection& m_connection;
    bool m_hasXTest;
};

} // namespace vocapel
