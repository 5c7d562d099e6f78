#pragma once

#include "Foundation/LocalizedError.h"

#include <QtGlobal>

namespace vocapel {

// A failure of the keyring: the status the platform reported and its message, if any.
class KeychainError : public LocalizedError {
public:
    enum class Kind { status };

    explicit KeychainError(qint32 status, QString systemMessage = {})
        : m_status(status)
        , m_systemMessage(std::move(systemMessage))
    {
    }

    Kind kind() const { return Kind::status; }
    qint32 status() const { return m_status; }
    const QString& systemMessage() const { return m_systemMessage; }
    // The system's message, or "Keychainエラー (<status>)" when there is none.
    QString description() const override;

private:
    qint32 m_status;
    QString m_systemMessage;
};

} // namespace vocapel
