#pragma once

#include "UpdateCheckError.h"

#include <QDateTime>
#include <QString>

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
    enum class Kind { userRequested, foundUpdate, noUpdate, aborted, tick, cycleFinished };
    Kind kind = Kind::tick;
    // tick: the tick's date.
    QDateTime date;
    // foundUpdate: the version found.
    QString displayVersion;
    // aborted: what went wrong.
    UpdateCheckError error;

    static UpdateCheckEvent userRequested() { return {Kind::userRequested, {}, {}, {}}; }
    static UpdateCheckEvent foundUpdate(QString version)
    {
        return {Kind::foundUpdate, {}, std::move(version), {}};
    }
    static UpdateCheckEvent noUpdate() { return {Kind::noUpdate, {}, {}, {}}; }
    static UpdateCheckEvent aborted(UpdateCheckError error)
    {
        return {Kind::aborted, {}, {}, std::move(error)};
    }
    static UpdateCheckEvent tick(QDateTime date) { return {Kind::tick, std::move(date), {}, {}}; }
    static UpdateCheckEvent cycleFinished() { return {Kind::cycleFinished, {}, {}, {}}; }

    bool operator==(const UpdateCheckEvent&) const = default;
};

} // namespace vocapel
