// Global hotkeys and the fn key: registration from the configuration and what a press does.

#include "State/AppState.h"

#include "Hotkeys/Fn/FnHotkeyDispatch.h"
#include "Hotkeys/Fn/FnKeyMonitoring.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyManaging.h"
#include "Hotkeys/HotkeyRegistrationError.h"

#include <QPointer>
#include <QStringList>

namespace vocapel {

void AppState::registerHotkeys(const AppConfig& config, bool updatesFailureState)
{
    // A text that does not parse or a shared key changes nothing.
    const QList<HotkeyAssignment> assignments = HotkeyAssignmentValidator::assignments(config);
    QList<HotkeyRegistration> registrations;
    for (const HotkeyAssignment& assignment : assignments)
        registrations.append(hotkeyRegistration(assignment));

    // The fn key alone goes to the fn-key monitor, whatever becomes of the others.
    fnRegistration.reset();
    for (const HotkeyRegistration& registration : std::as_const(registrations)) {
        if (registration.assignment.spec.isFnAlone()) {
            fnRegistration = registration;
            break;
        }
    }
    refreshFnMonitor();

    QList<HotkeyRegistration> global;
    for (const HotkeyRegistration& registration : std::as_const(registrations)) {
        if (!registration.assignment.spec.isFnAlone())
            global.append(registration);
    }
    std::optional<HotkeyRegistrationError> failure;
    try {
        m_hotkeys->registerAll(global);
    } catch (const HotkeyRegistrationError& error) {
        failure = error;
    } catch (const std::exception&) {
        QList<HotkeyRegistrationTarget> targets;
        for (const HotkeyRegistration& registration : std::as_const(global))
            targets.append(registration.assignment.target);
        failure = HotkeyRegistrationError::forTargets(targets);
    }
    if (failure) {
        if (updatesFailureState) {
            setHotkeyRegistrationFailure(
                HotkeyRegistrationFailureState(config, failure->failedTargets()));
        }
        throw failure->described(assignments);
    }

    if (updatesFailureState)
        setHotkeyRegistrationFailure(std::nullopt);
    QStringList texts;
    for (const HotkeyAssignment& assignment : assignments)
        texts.append(assignment.spec.normalized);
    log(QStringLiteral("hotkeys registered: ") + texts.join(QStringLiteral(", ")));
}

HotkeyRegistration AppState::hotkeyRegistration(const HotkeyAssignment& assignment)
{
    // The callbacks run later from the event queue; the state may be gone by then.
    QPointer<AppState> self(this);
    const HotkeyRegistrationTarget target = assignment.target;
    if (const std::optional<RecordingMode> mode = target.recordingMode()) {
        return {assignment,
            [self, mode = *mode] {
                if (self)
                    self->handleHotkeyPressed(mode, self->now());
            },
            [self, mode = *mode] {
                if (self)
                    self->handleHotkeyReleased(mode);
            }};
    }
    std::function<void()> pressed;
    switch (target.kind) {
    case HotkeyRegistrationTarget::Kind::filePage:
        pressed = [self] {
            if (!self)
                return;
            self->setSelectedPage(MainPage::fileTranscription);
            self->requestMainWindow();
        };
        break;
    case HotkeyRegistrationTarget::Kind::launcher:
        pressed = [self] {
            if (self)
                self->toggleLauncher();
        };
        break;
    case HotkeyRegistrationTarget::Kind::screenshot:
        pressed = [self] {
            if (self)
                self->startScreenshot();
        };
        break;
    default:
        break;
    }
    return {assignment, pressed, [] {}};
}

void AppState::refreshFnMonitor()
{
    m_fnMonitor->stop();
    fnChordCanceled = false;
    if (m_hotkeyCaptureTarget || !m_isAccessibilityTrusted || !fnRegistration)
        return;

    QPointer<AppState> self(this);
    const HotkeyRegistration registration = *fnRegistration;
    auto handle = [self, registration](const FnHotkeyEvent& event) {
        if (self)
            self->handleFnHotkeyEvent(registration, event);
    };
    m_fnMonitor->onChordDetected = [handle] { handle(FnHotkeyEvent::chordDetected()); };
    m_fnMonitor->start([handle] { handle(FnHotkeyEvent::pressed()); },
        [handle](bool chordFree) { handle(FnHotkeyEvent::released(chordFree)); });
}

void AppState::handleFnHotkeyEvent(
    const HotkeyRegistration& registration, const FnHotkeyEvent& event)
{
    if (event.kind == FnHotkeyEvent::Kind::pressed)
        fnChordCanceled = false;
    else if (event.kind == FnHotkeyEvent::Kind::released && fnChordCanceled)
        return; // the release of a press whose recording a chord already canceled

    const bool recordingTarget = registration.assignment.target.recordingMode().has_value();
    for (FnHotkeyAction action :
        FnHotkeyDispatch::actions(event, recordingTarget, recordingStyle())) {
        switch (action) {
        case FnHotkeyAction::pressed:
            if (registration.pressed)
                registration.pressed();
            break;
        case FnHotkeyAction::released:
            if (registration.released)
                registration.released();
            break;
        case FnHotkeyAction::cancelRecording:
            cancelRecordingForFnChord();
            break;
        }
    }
}

void AppState::cancelRecordingForFnChord()
{
    fnChordCanceled = true;
    if (recordingStartPending) {
        // The start gives up by itself when it resumes.
        recordingStartCanceled = true;
        machine.abandonPendingRecording();
        machine.phase = AppPhase::idle();
        restoreRecordingMuteIfNeeded();
        closeAndClearLiveSession();
        syncPhase();
        updateStatus(now());
        return;
    }
    if (m_phase.is<AppPhase::Recording>())
        cancel(true);
}

// The launcher panel and the screenshot tool are not built yet: their keys register and
// their presses arrive here without effect.
void AppState::toggleLauncher()
{
}

void AppState::closeLauncher(bool thenActivatePrevious)
{
    if (!m_isLauncherVisible)
        return;
    // Closed before the panel hides, so the panel losing key status then closes nothing.
    setIsLauncherVisible(false);
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    emit launcherCloseRequested(thenActivatePrevious);
    log(QStringLiteral("launcher: closed"));
}

void AppState::startScreenshot()
{
}

} // namespace vocapel
