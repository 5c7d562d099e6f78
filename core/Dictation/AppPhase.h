#pragma once

#include "Dictation/RecordingMode.h"

#include <optional>
#include <variant>

namespace vocapel {

// The phase of the recording pipeline. Times are seconds on the owner's clock (seconds
// since 2001-01-01 UTC in the application). Equality compares every field with plain
// floating-point comparison, so a NaN time never equals anything.
struct AppPhase {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Recording {
        RecordingMode mode;
        double startedAt = 0;
        bool operator==(const Recording&) const = default;
    };
    struct Processing {
        RecordingMode mode;
        double duration = 0;
        bool operator==(const Processing&) const = default;
    };
    struct Done {
        double until = 0;
        bool operator==(const Done&) const = default;
    };
    struct Error {
        double until = 0;
        bool operator==(const Error&) const = default;
    };
    struct Canceled {
        double until = 0;
        bool operator==(const Canceled&) const = default;
    };

    std::variant<Idle, Recording, Processing, Done, Error, Canceled> value;

    static AppPhase idle() { return {Idle{}}; }
    static AppPhase recording(RecordingMode mode, double startedAt)
    {
        return {Recording{mode, startedAt}};
    }
    static AppPhase processing(RecordingMode mode, double duration)
    {
        return {Processing{mode, duration}};
    }
    static AppPhase done(double until) { return {Done{until}}; }
    static AppPhase error(double until) { return {Error{until}}; }
    static AppPhase canceled(double until) { return {Canceled{until}}; }

    template <typename Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> const Case* getIf() const { return std::get_if<Case>(&value); }

    // Idle, done, error and canceled: nothing is under way.
    bool isResting() const { return !is<Recording>() && !is<Processing>(); }
    // The display end of done, error and canceled.
    std::optional<double> until() const
    {
        if (const auto* p = getIf<Done>())
            return p->until;
        if (const auto* p = getIf<Error>())
            return p->until;
        if (const auto* p = getIf<Canceled>())
            return p->until;
        return std::nullopt;
    }

    bool operator==(const AppPhase&) const = default;
};

} // namespace vocapel
