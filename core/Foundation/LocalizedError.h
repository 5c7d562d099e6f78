#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vocapel {

// Base of the program's error types: each carries a Japanese description for the user
// (or, for the AI client errors, for the log). `what()` gives the same text as UTF-8.
class LocalizedError : public std::exception {
public:
    virtual QString description() const = 0;

    const char* what() const noexcept override
    {
        try {
            m_what = description().toStdString();
        } catch (...) {
            m_what.clear();
        }
        return m_what.c_str();
    }

private:
    mutable std::string m_what;
};

} // namespace vocapel
