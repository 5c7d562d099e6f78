#include "UpdateCheckReducer.h"

namespace vocapel::UpdateCheckReducer {

namespace {

using Kind = UpdateCheckState::Kind;

// "Up to date" keeps the user's flag of the check it answers; an answer nobody waited
// for (an automatic check) is not the user's.
UpdateCheckState upToDate(
    const UpdateCheckState& state, const QDateTime& now, const QString& currentVersion)
{
    return UpdateCheckState::upToDate(
        currentVersion, now, state.isChecking() && state.userInitiated);
}

} // namespace

UpdateCheckState reduce(const UpdateCheckState& state, const UpdateCheckEvent& event,
    const QDateTime& now, const QString& currentVersion)
{
    switch (event.kind) {
    case UpdateCheckEvent::Kind::userRequested:
        // Asking again while a check runs starts its time-out window again.
        return UpdateCheckState::checking(now, true);
    case UpdateCheckEvent::Kind::foundUpdate:
        return UpdateCheckState::updateAvailable(
            event.displayVersion, now, event.releasePage, event.releasePageRefusal);
    case UpdateCheckEvent::Kind::noUpdate:
        return upToDate(state, now, currentVersion);
    case UpdateCheckEvent::Kind::aborted:
        switch (event.error.kind) {
        case UpdateCheckError::Kind::noUpdate:
            // Already up to date: the earlier answer and its time stand.
            if (state.kind == Kind::upToDate)
                return state;
            return upToDate(state, now, currentVersion);
        case UpdateCheckError::Kind::network:
            return UpdateCheckState::failed(
                QStringLiteral("インターネットに接続できませんでした"), now);
        case UpdateCheckError::Kind::other:
            return UpdateCheckState::failed(
                QStringLiteral("確認できませんでした: ") + event.error.text, now);
        }
        return state;
    case UpdateCheckEvent::Kind::tick:
        // Measured to the tick's own date, which also dates the failure.
        if (state.isChecking() && state.date.isValid() && event.date.isValid()
            && double(state.date.msecsTo(event.date)) / 1000.0 >= timeoutSeconds)
            return UpdateCheckState::failed(
                QStringLiteral("確認できませんでした。しばらくしてからもう一度お試しください"),
                event.date);
        return state;
    case UpdateCheckEvent::Kind::cycleFinished:
        // The updater answers before it ends its cycle; a cycle that ends while the state
        // still waits had no answer to give.
        if (state.isChecking())
            return UpdateCheckState::failed(QStringLiteral("確認できませんでした"), now);
        return state;
    }
    return state;
}

} // namespace vocapel::UpdateCheckReducer
