#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vocapel::test {

// An environment variable set (or, with nullopt, unset) for one scope; the value it had
// before, or its absence, comes back at the end.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::optional<QByteArray>& value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentValue() { set(m_old); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    std::optional<QByteArray> m_old;
};

} // namespace vocapel::test
