#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A key in ".env" whose value holds a control character (a NUL or a tab, say): refused
// whole, never cut or cleaned. The texts name the variable and the file, never the value.
class EnvironmentKeyError : public LocalizedError {
public:
    explicit EnvironmentKeyError(QString name)
        : m_name(std::move(name))
    {
    }

    // The variable, e.g. "GEMINI_API_KEY".
    const QString& name() const { return m_name; }
    QString description() const override;
    // The line for the program's log.
    QString logLine() const;

private:
    QString m_name;
};

} // namespace vocapel
