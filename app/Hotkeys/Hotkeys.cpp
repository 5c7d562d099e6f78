// Global hotkeys and the fn key: registration from the configuration and what a press does;
// key capture for the settings' hotkey fields, and the availability shown next to them.

#include "Hotkeys.h"

#include "Foundation/ErrorDescription.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Hotkeys/Fn/FnHotkeyDispatch.h"
#include "Hotkeys/Fn/FnKeyMonitoring.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyAvailabilityChecker.h"
#include "Hotkeys/HotkeyManaging.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Shell/Permissions.h"
#include "Shell/Shell.h"
#include "Shell/SystemPermissions.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "platform/GlobalHotkeyBackend.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace vocapel {

namespace {

constexpr quint32 escapeKeyCode = 53;
constexpr qint64 cancelFeedbackMs = 3000;

const QString cancelFeedbackText = QStringLiteral(
    "取り込みを中止しました。別のアプリか macOS がそのキーに反応した可能性があります");

} // namespace

Hotkeys::Hotkeys(AppState& state, std::shared_ptr<HotkeyManaging> manager,
    std::shared_ptr<FnKeyMonitoring> fnMonitor, std::shared_ptr<HotkeyCaptureTapping> captureTap,
    SymbolicHotkeyMatch symbolicHotkeyMatch, ApplicationActivity isApplicationActive,
    GlobalHotkeyBackend& backend, std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_manager(std::move(manager))
    , m_fnMonitor(std::move(fnMonitor))
    , m_captureTap(std::move(captureTap))
    , m_symbolicHotkeyMatch(std::move(symbolicHotkeyMatch))
    , m_isApplicationActive(std::move(isApplicationActive))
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
                    self->m_state.handleHotkeyPressed(mode, self->m_state.now());
            },
            [self, mode = *mode] {
                if (self)
                    self->m_state.handleHotkeyReleased(mode);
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
                self->m_state.toggleLauncher();
        };
        break;
    case HotkeyRegistrationTarget::Kind::screenshot:
        pressed = [self] {
            if (self)
                self->m_state.startScreenshot();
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
        FnHotkeyDispatch::actions(event, recordingTarget, m_state.recordingStyle())) {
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
            m_state.cancelRecordingForFnChord();
            break;
        }
    }
}

// ---- Key capture ----

void Hotkeys::beginHotkeyCapture(HotkeyCaptureTarget target, const QString& original)
{
    clearHotkeyAvailability(target);
    const bool wasCapturing = m_hotkeyCaptureMachine.session.has_value();
    m_fnCaptureState = {};
    setHotkeyCaptureResult(HotkeyCaptureResult::ignored());
    m_hotkeyCaptureMachine.session = HotkeyCaptureStateMachine::Session{target, original};
    setHotkeyCaptureTarget(target);
    // Moving to another field keeps the hotkeys suspended and the tap running.
    if (wasCapturing)
        return;

    m_manager->unregisterAll();
    m_fnMonitor->stop();
    QPointer<Hotkeys> self(this);
    const bool tapRunning
        = m_captureTap && m_captureTap->start([self](const HotkeyCaptureTapEvent& event) {
              if (!self)
                  return false;
              if (!self->isActiveApplication()) {
                  self->cancelHotkeyCapture(HotkeyCaptureCancelReason::appDeactivated);
                  return false;
              }
              return self->handleHotkeyCaptureEvent(event);
          });
    setIsCaptureTapActive(tapRunning);
    log(tapRunning ? QStringLiteral("hotkey capture tap: on")
                   : QStringLiteral("hotkey capture tap: unavailable (fallback to local monitor)"));
    log(QStringLiteral("hotkey capture started; global hotkeys suspended"));
}

bool Hotkeys::handleHotkeyCaptureEvent(const HotkeyCaptureTapEvent& event)
{
    if (!m_hotkeyCaptureMachine.session)
        return false;
    if (event.kind == HotkeyCaptureTapEvent::Kind::keyDown) {
        // fn held with another key is a chord: its later release is not fn alone.
        m_fnCaptureState.keyDown();
        handleHotkeyCapture(event.input);
        return true;
    }
    const QList<FnHotkeyEvent> fnEvents
        = m_fnCaptureState.flagsChanged(event.keyCode, event.function, event.otherModifiers);
    for (const FnHotkeyEvent& fnEvent : fnEvents) {
        if (fnEvent.kind == FnHotkeyEvent::Kind::released && fnEvent.chordFree) {
            handleHotkeyCapture({HotkeySpec::fnKeyCode, 0});
            break;
        }
    }
    return false;
}

HotkeyCaptureResult Hotkeys::handleHotkeyCapture(HotkeyCaptureInput input)
{
    if (!m_hotkeyCaptureMachine.session)
        return HotkeyCaptureResult::ignored();
    const HotkeyCaptureStateMachine::Session session = *m_hotkeyCaptureMachine.session;
    HotkeyCaptureResult result;
    if (input.keyCode == escapeKeyCode) {
        result = HotkeyCaptureResult::canceled(session.target, session.original);
    } else {
        const std::optional<HotkeySpec> spec = HotkeySpec::captured(input.keyCode, input.modifiers);
        if (!spec)
            return HotkeyCaptureResult::ignored();
        result = HotkeyCaptureResult::captured(session.target, spec->normalized);
    }
    m_hotkeyCaptureMachine.session.reset();
    setHotkeyCaptureResult(result);
    finishHotkeyCapture();
    if (result.kind == HotkeyCaptureResult::Kind::captured)
        checkHotkeyAvailability(result.value, result.target);
    return result;
}

void Hotkeys::cancelHotkeyCapture(HotkeyCaptureCancelReason reason)
{
    if (!m_hotkeyCaptureMachine.session)
        return;
    const HotkeyCaptureStateMachine::Session session = *m_hotkeyCaptureMachine.session;
    m_hotkeyCaptureMachine.session.reset();
    setHotkeyCaptureResult(HotkeyCaptureResult::canceled(session.target, session.original));
    finishHotkeyCapture();
    clearHotkeyAvailability(session.target);
    if (reason != HotkeyCaptureCancelReason::appDeactivated)
        return;
    HotkeyCancelFeedback feedback = hotkeyCaptureCancelFeedback();
    feedback.insert(session.target, cancelFeedbackText);
    setHotkeyCaptureCancelFeedback(feedback);
    // The page puts the original text back; it must not count as an edit of the field.
    m_hotkeyAvailabilityValues.insert(session.target, session.original);
    scheduleHotkeyAvailabilityClear(session.target, cancelFeedbackMs);
}

void Hotkeys::finishHotkeyCapture()
{
    if (m_captureTap)
        m_captureTap->stop();
    setIsCaptureTapActive(false);
    m_fnCaptureState = {};
    log(QStringLiteral("hotkey capture tap: off"));
    setHotkeyCaptureTarget(std::nullopt);
    try {
        registerHotkeys(m_state.config(), true);
        log(QStringLiteral("hotkey capture ended; global hotkeys restored"));
    } catch (const std::exception& error) {
        const QString description = ErrorDescription::of(error);
        log(QStringLiteral("hotkey restore FAILED: ") + description);
        m_state.shell().showErrorNotice(description);
    }
}

void Hotkeys::handleApplicationStateChange(bool active)
{
    if (active)
        return;
    // Our own keyboard grab makes the window system report a focus loss.
    if (isCaptureTapActive() && isActiveApplication())
        return;
    cancelHotkeyCapture(HotkeyCaptureCancelReason::appDeactivated);
}

bool Hotkeys::isActiveApplication() const
{
    return m_isApplicationActive(isCaptureTapActive());
}

// ---- Availability ----

void Hotkeys::checkHotkeyAvailability(const QString& value, HotkeyCaptureTarget target)
{
    HotkeySpec spec;
    try {
        spec = HotkeySpec::parse(value);
    } catch (const std::exception&) {
        return;
    }
    clearHotkeyAvailability(target);
    m_hotkeyAvailabilityValues.insert(target, value);

    HotkeyAvailabilityChecker checker;
    checker.symbolicMatch = m_symbolicHotkeyMatch;
    try {
        for (const HotkeyAssignment& assignment :
            HotkeyAssignmentValidator::assignments(m_state.config()))
            checker.ownTexts.insert(assignment.spec.normalized);
    } catch (const std::exception&) {
        checker.ownTexts.clear();
    }
    GlobalHotkeyBackend& backend = m_backend;
    checker.trialRegistration = [&backend](quint32 keyCode, quint32 modifiers) {
        return backend.isKeyFree(keyCode, modifiers);
    };
    const HotkeyAvailabilityChecker::Result result = checker.check(spec);
    HotkeyAvailabilities availabilities = hotkeyAvailability();
    availabilities.insert(target, result.availability);
    setHotkeyAvailability(availabilities);
    log(QStringLiteral("hotkey check ") + spec.normalized + QStringLiteral(": ") + result.logValue);
    if (result.availability.kind == HotkeyAvailability::Kind::available)
        scheduleHotkeyAvailabilityClear(
            target, m_hotkeyAvailabilityClearDelayNanoseconds / 1'000'000);
}

void Hotkeys::scheduleHotkeyAvailabilityClear(HotkeyCaptureTarget target, qint64 delayMs)
{
    auto* task = new QTimer(this);
    task->setSingleShot(true);
    connect(task, &QTimer::timeout, this, [this, target] { clearHotkeyAvailability(target); });
    m_hotkeyAvailabilityTasks.insert(target, task);
    task->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
}

void Hotkeys::clearHotkeyAvailability(HotkeyCaptureTarget target)
{
    if (QTimer* task = m_hotkeyAvailabilityTasks.take(target)) {
        task->stop();
        task->deleteLater();
    }
    HotkeyAvailabilities availabilities = hotkeyAvailability();
    availabilities.remove(target);
    setHotkeyAvailability(availabilities);
    HotkeyCancelFeedback feedback = hotkeyCaptureCancelFeedback();
    feedback.remove(target);
    setHotkeyCaptureCancelFeedback(feedback);
    m_hotkeyAvailabilityValues.remove(target);
}

void Hotkeys::clearAllHotkeyAvailability()
{
    QList<HotkeyCaptureTarget> targets = hotkeyAvailability().keys();
    for (const HotkeyCaptureTarget& target : hotkeyCaptureCancelFeedback().keys()) {
        if (!targets.contains(target))
            targets.append(target);
    }
    for (const HotkeyCaptureTarget& target : std::as_const(targets))
        clearHotkeyAvailability(target);
}

} // namespace vocapel
