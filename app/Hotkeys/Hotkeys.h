#pragma once

#include "State/Published.h"

#include "Hotkeys/Capture/HotkeyCaptureResult.h"
#include "Hotkeys/Capture/HotkeyCaptureStateMachine.h"
#include "Hotkeys/Capture/HotkeyCaptureTapEvent.h"
#include "Hotkeys/Fn/FnKeyState.h"
#include "Hotkeys/HotkeyAvailability.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Hotkeys/HotkeyRegistration.h"
#include "Hotkeys/HotkeyRegistrationFailureState.h"
#include "Hotkeys/HotkeySpec.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class ActivityChecking;
class AppLogger;
class AppState;
class FnKeyMonitoring;
class GlobalHotkeyBackend;
class HotkeyCaptureTapping;
class HotkeyManaging;
class SystemShortcutMatching;
struct AppConfig;

// Why a running hotkey capture ends without a value.
enum class HotkeyCaptureCancelReason { userCanceled, appDeactivated };

// The global hotkeys and the fn key registered from the configuration, the settings page's
// key capture and the availability shown next to each hotkey field. Main thread only.
class Hotkeys final : public QObject {
    Q_OBJECT

public:
    using HotkeyCancelFeedback = QMap<HotkeyCaptureTarget, QString>;
    using HotkeyAvailabilities = QMap<HotkeyCaptureTarget, HotkeyAvailability>;

    // `state`: what a press does, the configuration and the notices still live in the state;
    // the accessibility permission comes from its permissions(), which are built after this
    // object because their refresh restarts the fn monitor. Nothing else of it is used.
    // `backend` tries keys for the availability check; it must outlive the object.
    Hotkeys(AppState& state, std::shared_ptr<HotkeyManaging> manager,
        std::shared_ptr<FnKeyMonitoring> fnMonitor,
        std::shared_ptr<HotkeyCaptureTapping> captureTap,
        std::shared_ptr<SystemShortcutMatching> systemShortcuts,
        std::shared_ptr<ActivityChecking> activity, GlobalHotkeyBackend& backend,
        std::shared_ptr<AppLogger> logger, QObject* parent = nullptr);
    ~Hotkeys() override;

    // ---- Registration and the fn key ----
    // Validates and registers the configured hotkeys; throws when that fails, and with
    // `updatesFailureState` publishes the failure.
    void registerHotkeys(const AppConfig& config, bool updatesFailureState);
    // Starts the fn-key monitor when a hotkey is fn alone, no key capture runs and the
    // program may watch the keyboard; stops it otherwise.
    void refreshFnMonitor();
    // Reads the desktop's own action of the fn key again.
    void refreshFnUsage();
    // A chord canceled the recording of the current fn press: its release does nothing.
    bool fnChordCanceled() const { return m_fnChordCanceled; }

    // ---- Key capture ----
    // Starts capturing a field; while a capture runs, a new one only moves it to the field.
    void beginHotkeyCapture(HotkeyCaptureTarget target, const QString& original);
    // Ends a running capture without a value; nothing when none runs.
    void cancelHotkeyCapture(HotkeyCaptureCancelReason reason);
    // True when the event is to be swallowed.
    bool handleHotkeyCaptureEvent(const HotkeyCaptureTapEvent& event);
    HotkeyCaptureResult handleHotkeyCapture(HotkeyCaptureInput input);

    // ---- Availability ----
    // Checks a captured text and publishes the result; a text that does not parse is
    // ignored.
    void checkHotkeyAvailability(const QString& value, HotkeyCaptureTarget target);
    void clearHotkeyAvailability(HotkeyCaptureTarget target);
    void clearAllHotkeyAvailability();
    // The desktop shortcut `spec` collides with; none when it is free.
    std::optional<QString> systemShortcut(const HotkeySpec& spec) const;
    // The checked text per field (after a lost-focus cancel, the restored text).
    const QMap<HotkeyCaptureTarget, QString>& hotkeyAvailabilityValues() const
    {
        return m_hotkeyAvailabilityValues;
    }
    // How long a free key's result stays shown (3 s unless set).
    void setHotkeyAvailabilityClearDelayNanoseconds(qint64 nanoseconds)
    {
        m_hotkeyAvailabilityClearDelayNanoseconds = nanoseconds;
    }

    VOCAPEL_PUBLISHED(
        HotkeyCancelFeedback, hotkeyCaptureCancelFeedback, setHotkeyCaptureCancelFeedback);
    VOCAPEL_PUBLISHED(HotkeyAvailabilities, hotkeyAvailability, setHotkeyAvailability);
    VOCAPEL_PUBLISHED(bool, isCaptureTapActive, setIsCaptureTapActive){false};
    VOCAPEL_PUBLISHED(HotkeyCaptureResult, hotkeyCaptureResult, setHotkeyCaptureResult){
        HotkeyCaptureResult::ignored()};
    VOCAPEL_PUBLISHED(
        std::optional<HotkeyCaptureTarget>, hotkeyCaptureTarget, setHotkeyCaptureTarget);
    // Another page asks the settings page to capture this field; the settings page clears it.
    VOCAPEL_PUBLISHED_SETTABLE(std::optional<HotkeyCaptureTarget>, pendingHotkeyCaptureTarget,
        setPendingHotkeyCaptureTarget);
    VOCAPEL_PUBLISHED(std::optional<HotkeyRegistrationFailureState>, hotkeyRegistrationFailure,
        setHotkeyRegistrationFailure);
    VOCAPEL_PUBLISHED(bool, isFnUsageNone, setIsFnUsageNone){true};

private:
    void log(const QString& line) const;
    // The registration of one hotkey, its callbacks holding the object weakly.
    HotkeyRegistration hotkeyRegistration(const HotkeyAssignment& assignment);
    void handleFnHotkeyEvent(const HotkeyRegistration& registration, const FnHotkeyEvent& event);
    void finishHotkeyCapture();
    // Clears the field's result after `delayMs` unless cleared before.
    void scheduleHotkeyAvailabilityClear(HotkeyCaptureTarget target, qint64 delayMs);
    // A focus change that our own keyboard grab caused is no deactivation.
    void handleApplicationStateChange(bool active);
    bool isActiveApplication() const;

    // What it still reaches in the state: the presses' actions, the configuration, the
    // permissions and the error notice.
    AppState& m_state;
    std::shared_ptr<HotkeyManaging> m_manager;
    std::shared_ptr<FnKeyMonitoring> m_fnMonitor;
    std::shared_ptr<HotkeyCaptureTapping> m_captureTap;
    // The desktop's own shortcuts, which the availability check names.
    std::shared_ptr<SystemShortcutMatching> m_systemShortcuts;
    std::shared_ptr<ActivityChecking> m_activity;
    GlobalHotkeyBackend& m_backend;
    std::shared_ptr<AppLogger> m_logger;

    qint64 m_hotkeyAvailabilityClearDelayNanoseconds = 3'000'000'000;
    QMap<HotkeyCaptureTarget, QString> m_hotkeyAvailabilityValues;
    // The pending clearing of each field's result; children of the object.
    QMap<HotkeyCaptureTarget, QTimer*> m_hotkeyAvailabilityTasks;
    HotkeyCaptureStateMachine m_hotkeyCaptureMachine;
    FnKeyState m_fnCaptureState;
    std::optional<HotkeyRegistration> m_fnRegistration;
    bool m_fnChordCanceled = false;
};

} // namespace vocapel
