#pragma once

#include "Appcast.h"
#include "UpdateCheckError.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace vocapel {

// The update check; `idle` at every launch. Two states are equal only when their kind and
// every field (dates and flags included) are.
struct UpdateCheckState {
    enum class Kind { idle, checking, upToDate, updateAvailable, failed };
    Kind kind = Kind::idle;
    // checking: when it started; upToDate, updateAvailable, failed: when the answer came.
    QDateTime date;
    // checking: the user asked for it; upToDate: the check that answered was the user's.
    bool userInitiated = false;
    // upToDate: the running version; updateAvailable: the version found.
    QString version;
    // failed: the Japanese text shown to the user.
    QString message;
    // updateAvailable: the release's web page from the feed; empty when the feed gave none
    // the program may open (Appcast::isAllowedAddress).
    QUrl releasePage;
    // updateAvailable: why the feed's link for the release was refused; none when it gave
    // an allowed one or none at all.
    std::optional<AddressRefusal> releasePageRefusal;

    static UpdateCheckState idle() { return {}; }
    static UpdateCheckState checking(QDateTime startedAt, bool userInitiated)
    {
        return {Kind::checking, std::move(startedAt), userInitiated, {}, {}, {}};
    }
    static UpdateCheckState upToDate(QString version, QDateTime checkedAt, bool userInitiated)
    {
        return {Kind::upToDate, std::move(checkedAt), userInitiated, std::move(version), {}, {}};
    }
    static UpdateCheckState updateAvailable(QString version, QDateTime checkedAt,
        QUrl releasePage = {}, std::optional<AddressRefusal> releasePageRefusal = std::nullopt)
    {
        return {Kind::updateAvailable, std::move(checkedAt), false, std::move(version), {},
            std::move(releasePage), releasePageRefusal};
    }
    static UpdateCheckState failed(QString message, QDateTime checkedAt)
    {
        return {Kind::failed, std::move(checkedAt), false, {}, std::move(message), {}};
    }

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
    // foundUpdate: the release's web page, when the feed gave one the program may open.
    QUrl releasePage;
    // foundUpdate: why the feed's link for the release was refused.
    std::optional<AddressRefusal> releasePageRefusal;

    static UpdateCheckEvent userRequested() { return {Kind::userRequested, {}, {}, {}, {}}; }
    static UpdateCheckEvent foundUpdate(QString version, QUrl releasePage = {},
        std::optional<AddressRefusal> releasePageRefusal = std::nullopt)
    {
        return {Kind::foundUpdate, {}, std::move(version), {}, std::move(releasePage),
            releasePageRefusal};
    }
    static UpdateCheckEvent noUpdate() { return {Kind::noUpdate, {}, {}, {}, {}}; }
    static UpdateCheckEvent aborted(UpdateCheckError error)
    {
        return {Kind::aborted, {}, {}, std::move(error), {}};
    }
    static UpdateCheckEvent tick(QDateTime date)
    {
        return {Kind::tick, std::move(date), {}, {}, {}};
    }
    static UpdateCheckEvent cycleFinished() { return {Kind::cycleFinished, {}, {}, {}, {}}; }

    bool operator==(const UpdateCheckEvent&) const = default;
};

} // namespace vocapel
