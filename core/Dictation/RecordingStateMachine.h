#pragma once

#include "Dictation/AppPhase.h"
#include "Dictation/MachineAction.h"
#include "Dictation/RecordingMode.h"
#include "Dictation/RecordingStyle.h"

#include <limits>
#include <optional>

namespace vocapel {

// The pure core of the recording life cycle: turns hotkey presses and releases, recorder
// starts and stops, ticks and cancels into phases and actions for its owner. A value,
// mutated in place by its owner on the main thread. Times are seconds on one clock.
class RecordingStateMachine {
public:
    explicit RecordingStateMachine(AppPhase phase = AppPhase::idle(),
        double lastToggle = -std::numeric_limits<double>::infinity(),
        double minimumToggleInterval = 0.5, double minimumRecordingDuration = 0.4,
        std::optional<RecordingMode> activeHoldMode = std::nullopt);

    AppPhase phase;
    // Time of the last toggle press that passed the debounce.
    double lastToggle;
    double minimumToggleInterval;
    // Recordings shorter than this many seconds are discarded.
    double minimumRecordingDuration;
    // The mode whose hold-style press started the current start or recording and whose
    // release is awaited.
    std::optional<RecordingMode> activeHoldMode;

    // `busy`: the owner is starting the recorder, capturing a selection or transcribing
    // (during a start the phase is still idle).
    MachineAction hotkeyPressed(RecordingMode mode, RecordingStyle style, double now, bool busy);
    MachineAction toggle(RecordingMode mode, double now, bool busy);
    MachineAction hotkeyReleased(RecordingMode mode, RecordingStyle style, bool busy);
    // The recorder runs for `mode` since `at`.
    MachineAction started(RecordingMode mode, double at);
    // The recorder stopped and returned `duration` seconds of audio.
    MachineAction stopped(double duration);
    MachineAction timer(double now, double maxSeconds);
    MachineAction cancel(double now);
    // A pending start gave up: forgets the hold bookkeeping.
    void abandonPendingRecording();

private:
    static MachineAction startAction(RecordingMode mode);
    void clearHoldBookkeeping();

    // A hold release that arrived while the start was still pending.
    std::optional<RecordingMode> m_deferredHoldRelease;
};

} // namespace vocapel
