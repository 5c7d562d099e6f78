#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vocapel {

// The error value made of an exception raised while the capture was being set up.
struct MumoNativeError {
    static constexpr const char* domain = "MumoNative";
    static constexpr int code = 1;

    QString name; // the exception's type, demangled ("std::runtime_error")
    QString reason; // its what(); empty when it has none

    QString localizedDescription() const { return reason; }
};

// On Linux it stands in for the catcher of Objective-C exceptions around the audio engine.
// Runs set-up code of the audio engine and turns a std::exception it throws into an
// error value, so the caller can log, clean up and report it instead of unwinding.
// Anything thrown that is not a std::exception passes through unchanged.
namespace MumoExceptionCatcher {
std::optional<MumoNativeError> tryBlock(const std::function<void()>& block);
}

} // namespace vocapel
