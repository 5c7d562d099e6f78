#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// Thrown by the recorder when it cannot start.
class RecorderError : public LocalizedError {
public:
    enum class Kind {
        audioEngineException,
        permissionDenied,
        formatUnavailable,
        converterUnavailable
    };

    explicit RecorderError(Kind kind, QString reason = {})
        : m_kind(kind)
        , m_reason(std::move(reason))
    {
    }
    static RecorderError audioEngineException(QString reason)
    {
        return RecorderError(Kind::audioEngineException, std::move(reason));
    }
    static RecorderError permissionDenied() { return RecorderError(Kind::permissionDenied); }
    static RecorderError formatUnavailable() { return RecorderError(Kind::formatUnavailable); }
    static RecorderError converterUnavailable()
    {
        return RecorderError(Kind::converterUnavailable);
    }

    Kind kind() const { return m_kind; }
    // The engine's reason; only for `audioEngineException`.
    const QString& reason() const { return m_reason; }
    QString description() const override;

    bool operator==(const RecorderError& other) const
    {
        return m_kind == other.m_kind && m_reason == other.m_reason;
    }

private:
    Kind m_kind;
    QString m_reason;
};

} // namespace vocapel
