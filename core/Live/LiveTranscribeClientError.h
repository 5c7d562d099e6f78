#pragma once

#include "Foundation/LocalizedError.h"

#include <QHashFunctions>

namespace vocapel {

// Failures of the live session client; the texts are shown to the user.
class LiveTranscribeClientError : public LocalizedError {
public:
    enum class Kind { invalidURL, setupSendFailed, setupTimedOut, connectionClosed, sendFailed };

    explicit LiveTranscribeClientError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString description() const override;

    bool operator==(const LiveTranscribeClientError& other) const { return m_kind == other.m_kind; }
    friend size_t qHash(const LiveTranscribeClientError& error, size_t seed = 0)
    {
        return ::qHash(int(error.m_kind), seed);
    }

private:
    Kind m_kind;
};

} // namespace vocapel
