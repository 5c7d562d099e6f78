#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// The audio engine's own refusal to start capturing (the device could not be opened or
// the sound server is unreachable), passed on to the caller unchanged.
class AudioEngineStartError : public LocalizedError {
public:
    AudioEngineStartError(QString domain, QString description)
        : m_domain(std::move(domain))
        , m_description(std::move(description))
    {
    }

    const QString& domain() const { return m_domain; }
    QString description() const override { return m_description; }

private:
    QString m_domain;
    QString m_description;
};

} // namespace vocapel
