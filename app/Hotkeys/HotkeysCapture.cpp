// Key capture for the settings' hotkey fields, and the availability shown next to them.

#include "Hotkeys.h"

#include "Foundation/ErrorDescription.h"
#include "Hotkeys/ActivityChecking.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Hotkeys/Fn/FnKeyMonitoring.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyAvailabilityChecker.h"
#include "Hotkeys/HotkeyManaging.h"
#include "Hotkeys/SystemShortcutMatching.h"
#include "Hotkeys/TypingKeyRule.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "platform/GlobalHotkeyBackend.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace vocapel {

namespace {

constexpr quint32 escapeKeyCode = 53;
constexpr qint64 cancelFeedbackMs = 3000;

const QString cancelFeedbackText = QStringLiteral(
    "取り込みを中止しました。別のアプリかデスクトップがそのキーに反応した可能性があります");

} // namespace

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
        if (TypingKeyRule::blocksTyping(*spec)) {
            // The field says why; the capture waits for another key.
            const HotkeyCaptureResult refused
                = HotkeyCaptureResult::refused(session.target, spec->normalized);
            setHotkeyCaptureResult(refused);
            log(QStringLiteral("hotkey capture refused ") + spec->normalized
                + QStringLiteral(": it types a character"));
            return refused;
        }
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
    return m_activity->isApplicationActive(isCaptureTapActive());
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
    checker.symbolicMatch = [shortcuts = m_systemShortcuts](
                                const HotkeySpec& spec) { return shortcuts->match(spec); };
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

std::optional<QString> Hotkeys::systemShortcut(const HotkeySpec& spec) const
{
    return m_systemShortcuts->match(spec);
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
