#pragma once

#include "Foundation/LocalizedError.h"

#include <QString>
#include <exception>

namespace vocapel {

// Why an update check ended without a result.
struct UpdateCheckError {
    enum class Kind { noUpdate, network, other };
    Kind kind = Kind::other;
    // other: the error's description.
    QString text;

    static UpdateCheckError noUpdate() { return {Kind::noUpdate, {}}; }
    static UpdateCheckError network() { return {Kind::network, {}}; }
    static UpdateCheckError other(QString text) { return {Kind::other, std::move(text)}; }

    // An error whose code is `noUpdateErrorCode` means there was nothing newer; any other
    // transport failure is the network; everything else is reported with its description.
    static UpdateCheckError classify(const std::exception_ptr& error, int noUpdateErrorCode);

    bool operator==(const UpdateCheckError&) const = default;
};

// An update check that failed with a code of the updater's own (1001: nothing newer).
class UpdaterError : public LocalizedError {
public:
    UpdaterError(int code, QString description)
        : m_code(code)
        , m_description(std::move(description))
    {
    }
    int code() const { return m_code; }
    QString description() const override { return m_description; }

    static constexpr int noUpdateCode = 1001;

private:
    int m_code;
    QString m_description;
};

} // namespace vocapel
