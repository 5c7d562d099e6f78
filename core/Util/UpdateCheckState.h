#pragma once

#include <QDateTime>

namespace vocapel {

// The update check; `idle` at every launch.
struct UpdateCheckState {
    enum class Kind { idle, checking };
    Kind kind = Kind::idle;

    static UpdateCheckState idle() { return {Kind::idle}; }
    bool isChecking() const { return kind == Kind::checking; }
    bool operator==(const UpdateCheckState&) const = default;
};

// What happens to the update check.
struct UpdateCheckEvent {
    enum class Kind { tick };
    Kind kind = Kind::tick;
    QDateTime date;

    static UpdateCheckEvent tick(QDateTime date) { return {Kind::tick, std::move(date)}; }
};

} // namespace vocapel
