// Global hotkeys and the fn key: registration from the configuration and what a press does.
// The key capture and the availability live in HotkeysCapture.cpp.

#include "Hotkeys.h"

#include "Dictation/DictationSession.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Hotkeys/Fn/FnHotkeyDispatch.h"
#include "Hotkeys/Fn/FnKeyMonitoring.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyManaging.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Permissions.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Shell.h"
#include "Shell/SystemPermissions.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "platform/GlobalHotkeyBackend.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

namespace vocapel {

Hotkeys::Hotkeys(AppState& state, std::shared_ptr<HotkeyManaging> manager,
    std::shared_ptr<FnKeyMonitoring> fnMonitor, std::shared_ptr<HotkeyCaptureTapping> captureTap,
    std::shared_ptr<SystemShortcutMatching> systemShortcuts,
    std::shared_ptr<ActivityChecking> activity, GlobalHotkeyBackend& backend,
    std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_manager(std::move(manager))
    , m_fnMonitor(std::move(fnMonitor))
    , m_captureTap(std::move(captureTap))
    , m_systemShortcuts(std::move(systemShortcuts))
    , m_activity(std::move(activity))
    , m_backend(backend)
    , m_logger(std::move(logger))
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                handleApplicationStateChange(state == Qt::ApplicationActive);
            });
    }
}

Hotkeys::~Hotkeys()
{
    // A grab left behind would keep the whole keyboard from the user.
    if (m_hotkeyCaptureMachine.session && m_captureTap)
        m_captureTap->stop();
}

void Hotkeys::log(const QString& line) const
{
    m_logger->log(line);
}

// ---- Registration and the fn key ----

void Hotkeys::registerHotkeys(const AppConfig& config, bool updatesFailureState)
{
    // A text that does not parse or a shared key changes nothing.
    const QList<HotkeyAssignment> assignments = HotkeyAssignmentValidator::assignments(config);
    QList<HotkeyRegistration> registrations;
    for (const HotkeyAssignment& assignment : assignments)
        registrations.append(hotkeyRegistration(assignment));

    // The fn key alone goes to the fn-key monitor, whatever becomes of the others.
    m_fnRegistration.reset();
    for (const HotkeyRegistration& registration : std::as_const(registrations)) {
        if (registration.assignment.spec.isFnAlone()) {
            m_fnRegistration = registration;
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
        m_manager->registerAll(global);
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

HotkeyRegistration Hotkeys::hotkeyRegistration(const HotkeyAssignment& assignment)
{
    // The callbacks run later from the event queue; the object may be gone by then.
    QPointer<Hotkeys> self(this);
    const HotkeyRegistrationTarget target = assignment.target;
    if (const std::optional<RecordingMode> mode = target.recordingMode()) {
        return {assignment,
            [self, mode = *mode] {
                if (self)
                    self->m_state.dictation().handleHotkeyPressed(mode, self->m_state.now());
            },
            [self, mode = *mode] {
                if (self)
                    self->m_state.dictation().handleHotkeyReleased(mode);
            }};
    }
    std::function<void()> pressed;
    switch (target.kind) {
    case HotkeyRegistrationTarget::Kind::filePage:
        pressed = [self] {
            if (!self)
                return;
            self->m_state.shell().selectPage(MainPage::fileTranscription);
            self->m_state.shell().requestMainWindow();
        };
        break;
    case HotkeyRegistrationTarget::Kind::launcher:
        pressed = [self] {
            if (self)
                self->m_state.launcher().toggleLauncher();
        };
        break;
    case HotkeyRegistrationTarget::Kind::screenshot:
        pressed = [self] {
            if (self)
                self->m_state.screenshot().startScreenshot();
        };
        break;
    default:
        break;
    }
    return {assignment, pressed, [] {}};
}

void Hotkeys::refreshFnMonitor()
{
    m_fnMonitor->stop();
    m_fnChordCanceled = false;
    if (m_hotkeyCaptureTarget || !m_state.permissions().isAccessibilityTrusted()
        || !m_fnRegistration)
        return;

    QPointer<Hotkeys> self(this);
    const HotkeyRegistration registration = *m_fnRegistration;
    auto handle = [self, registration](const FnHotkeyEvent& event) {
        if (self)
            self->handleFnHotkeyEvent(registration, event);
    };
    m_fnMonitor->onChordDetected = [handle] { handle(FnHotkeyEvent::chordDetected()); };
    m_fnMonitor->start([handle] { handle(FnHotkeyEvent::pressed()); },
        [handle](bool chordFree) { handle(FnHotkeyEvent::released(chordFree)); });
}

void Hotkeys::refreshFnUsage()
{
    setIsFnUsageNone(SystemPermissions::fnUsageIsNone());
}

void Hotkeys::handleFnHotkeyEvent(
    const HotkeyRegistration& registration, const FnHotkeyEvent& event)
{
    if (event.kind == FnHotkeyEvent::Kind::pressed)
        m_fnChordCanceled = false;
    else if (event.kind == FnHotkeyEvent::Kind::released && m_fnChordCanceled)
        return; // the release of a press whose recording a chord already canceled

    const bool recordingTarget = registration.assignment.target.recordingMode().has_value();
    for (FnHotkeyAction action :
        FnHotkeyDispatch::actions(event, recordingTarget, m_state.dictation().recordingStyle())) {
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
            // A chord joined the fn press that started a hold recording.
            m_fnChordCanceled = true;
            m_state.dictation().cancelRecordingForFnChord();
            break;
        }
    }
}

} // namespace vocapel
