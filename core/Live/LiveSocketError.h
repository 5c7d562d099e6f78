#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A failure of the live WebSocket. Its texts never carry the address, which holds the
// API key.
class LiveSocketError : public LocalizedError {
public:
    // connectFailed: the opening handshake failed or did not finish in time.
    enum class Kind { connectFailed, sendFailed, closed };

    explicit LiveSocketError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString description() const override;

    bool operator==(const LiveSocketError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace vocapel
