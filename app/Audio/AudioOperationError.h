#pragma once

#include "Foundation/LocalizedError.h"

#include <QtGlobal>

namespace vocapel {

// A failed query or change of the sound system's devices; `operation` names it in
// Japanese, `status` is the code the sound system answered with.
class AudioOperationError : public LocalizedError {
public:
    AudioOperationError(QString operation, qint32 status)
        : m_operation(std::move(operation))
        , m_status(status)
    {
    }

    const QString& operation() const { return m_operation; }
    qint32 status() const { return m_status; }
    QString description() const override;

    bool operator==(const AudioOperationError& other) const
    {
        return m_operation == other.m_operation && m_status == other.m_status;
    }

private:
    QString m_operation;
    qint32 m_status;
};

} // namespace vocapel
