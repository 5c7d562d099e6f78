// The periodic tick, the phase mirror, the floating bar's status line and error display.

#include "AppState.h"

#include "Dictation/RecordingHint.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ReferenceClock.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Shell/Shell.h"

#include <algorithm>

namespace vocapel {

void AppState::tick(double now)
{
    m_failures->updateTierAssessment(m_currentDate(), std::nullopt);
    if (m_updateCheck.isChecking()) {
        const QDateTime date = ReferenceClock::date(now);
        reduceUpdateCheck(UpdateCheckEvent::tick(date), date);
    }
    // A recording with a live session stops at 540 s at the latest.
    constexpr qint64 liveLimit = 540;
    const qint64 limit
        = isLiveSession() && m_config.maxSeconds > liveLimit ? liveLimit : m_config.maxSeconds;
    const AppPhase before = machine.phase;
    const MachineAction action = machine.timer(now, double(limit));
    if (action.kind == MachineAction::Kind::stop) {
        stopAndProcess();
    } else {
        if (machine.phase != before)
            syncPhase();
        updateStatus(now);
    }
    watchMemory(now);
}

void AppState::syncPhase()
{
    if (m_phase != machine.phase)
        setPhase(machine.phase);
    if (!machine.phase.is<AppPhase::Error>()) {
        setFloatingBarClickAction(nullptr);
        setFloatingBarRetryRecordID(std::nullopt);
    }
    if (!machine.phase.is<AppPhase::Recording>() && !machine.phase.is<AppPhase::Error>()
        && m_statusHint) {
        setStatusHint(std::nullopt);
    }
}

QString AppState::idleHotkeyLabel() const
{
    return HotkeyDisplayText::of(m_config.hotkey);
}

void AppState::updateStatus(double now)
{
    const auto showText = [this](const QString& text) {
        if (text != m_statusText)
            setStatusText(text);
    };
    if (m_phase.is<AppPhase::Idle>()) {
        showText(QStringLiteral("[") + idleHotkeyLabel() + QStringLiteral("] で録音"));
        setStatusHint(std::nullopt);
        setRecordingSeconds(0);
    } else if (const auto* recording = m_phase.getIf<AppPhase::Recording>()) {
        const double elapsed = std::max(0.0, now - recording->startedAt);
        showText((recording->mode.isEdit() ? QStringLiteral("編集指示を録音中 ")
                                           : QStringLiteral("録音中 "))
            + TextSupport::formatFixed(elapsed, 0) + QStringLiteral("s"));
        setStatusHint(RecordingHint::text(recording->mode, configuredHotkey(recording->mode),
            machine.activeHoldMode == recording->mode));
        setRecordingSeconds(elapsed);
    } else if (const auto* processing = m_phase.getIf<AppPhase::Processing>()) {
        const QString opening = isLiveSession() && !liveFallbackActive
            ? QStringLiteral("✨ 確定しています… (")
            : QStringLiteral("✨ ")
                + (processing->mode.isEdit() ? QStringLiteral("編集しています")
                                             : QStringLiteral("整えています"))
                + QStringLiteral("… (");
        showText(opening + TextSupport::formatFixed(processing->duration, 0)
            + QStringLiteral("s の音声)"));
        setStatusHint(std::nullopt);
    } else if (m_phase.is<AppPhase::Done>() || m_phase.is<AppPhase::Canceled>()) {
        setStatusHint(std::nullopt);
    }
}

void AppState::setError(const QString& message, const std::optional<QString>& hint,
    const std::optional<QString>& failedRecordID, bool extendForHint)
{
    restoreRecordingMuteIfNeeded();
    clearLiveSession();
    const double shownFor = hint && extendForHint ? 8 : 4;
    machine.phase = AppPhase::error(now() + shownFor);
    setStatusHint(hint);
    syncPhase();
    setFloatingBarClickAction(nullptr);
    setFloatingBarRetryRecordID(std::nullopt);
    if (m_phase.is<AppPhase::Error>() && hint && failedRecordID) {
        const QString record = *failedRecordID;
        setFloatingBarRetryRecordID(record);
        setFloatingBarClickAction([self = QPointer<AppState>(this), record] {
            if (!self)
                return;
            self->history().setPendingHistorySelectionID(record);
            self->shell().selectPage(MainPage::history);
            self->shell().requestMainWindow();
            self->machine.phase = AppPhase::idle();
            self->syncPhase();
        });
    }
    setStatusText(
        message.startsWith(QStringLiteral("⚠")) ? message : QStringLiteral("⚠ ") + message);
}

QString AppState::configuredHotkey(RecordingMode mode) const
{
    switch (mode.kind) {
    case RecordingMode::Kind::dictate:
        return m_config.hotkey;
    case RecordingMode::Kind::edit:
        return m_config.editHotkey;
    case RecordingMode::Kind::custom:
        if (mode.slot >= 0 && mode.slot < m_config.customPrompts.size())
            return m_config.customPrompts.at(mode.slot).hotkey;
        return QString();
    }
    return QString();
}

void AppState::reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now)
{
    (void)event;
    (void)now;
    // No check is ever started, so no event has anything to end.
    setUpdateCheck(m_updateCheck);
}

} // namespace vocapel
