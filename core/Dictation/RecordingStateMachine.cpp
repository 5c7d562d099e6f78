#include "RecordingStateMachine.h"

namespace vocapel {

namespace {

constexpr double cancelDisplaySeconds = 1.5;

} // namespace

RecordingStateMachine::RecordingStateMachine(AppPhase phase, double lastToggle,
    double minimumToggleInterval, double minimumRecordingDuration,
    std::optional<RecordingMode> activeHoldMode)
    : phase(std::move(phase))
    , lastToggle(lastToggle)
    , minimumToggleInterval(minimumToggleInterval)
    , minimumRecordingDuration(minimumRecordingDuration)
    , activeHoldMode(activeHoldMode)
{
}

MachineAction RecordingStateMachine::startAction(RecordingMode mode)
{
    return mode.isEdit() ? MachineAction::captureSelection() : MachineAction::start(mode);
}

void RecordingStateMachine::clearHoldBookkeeping()
{
    activeHoldMode.reset();
    m_deferredHoldRelease.reset();
}

MachineAction RecordingStateMachine::hotkeyPressed(
    RecordingMode mode, RecordingStyle style, double now, bool busy)
{
    if (style == RecordingStyle::toggle)
        return toggle(mode, now, busy);
    // Hold style has no debounce: the key's own press and release frame the recording.
    if (activeHoldMode)
        return MachineAction::none();
    if (phase.isResting() && !busy) {
        activeHoldMode = mode;
        return startAction(mode);
    }
    return MachineAction::none();
}

MachineAction RecordingStateMachine::toggle(RecordingMode mode, double now, bool busy)
{
    // Written as "not at least" so that a NaN time fails the debounce too.
    if (!(now - lastToggle >= minimumToggleInterval))
        return MachineAction::none();
    lastToggle = now;
    if (phase.isResting())
        return busy ? MachineAction::none() : startAction(mode);
    if (const auto* recording = phase.getIf<AppPhase::Recording>()) {
        if (recording->mode == mode)
            return MachineAction::stop();
    }
    return MachineAction::none();
}

MachineAction RecordingStateMachine::hotkeyReleased(
    RecordingMode mode, RecordingStyle style, bool busy)
{
    if (style == RecordingStyle::toggle || !activeHoldMode || !(*activeHoldMode == mode))
        return MachineAction::none();
    activeHoldMode.reset();
    if (const auto* recording = phase.getIf<AppPhase::Recording>())
        return recording->mode == mode ? MachineAction::stop() : MachineAction::none();
    if (phase.is<AppPhase::Idle>() && busy) {
        // Released while the recorder is still starting: stop as soon as it runs.
        m_deferredHoldRelease = mode;
    }
    return MachineAction::none();
}

MachineAction RecordingStateMachine::started(RecordingMode mode, double at)
{
    phase = AppPhase::recording(mode, at);
    if (m_deferredHoldRelease && *m_deferredHoldRelease == mode) {
        m_deferredHoldRelease.reset();
        return MachineAction::stop();
    }
    return MachineAction::none();
}

MachineAction RecordingStateMachine::stopped(double duration)
{
    const auto* recording = phase.getIf<AppPhase::Recording>();
    if (!recording)
        return MachineAction::none();
    const RecordingMode mode = recording->mode;
    clearHoldBookkeeping();
    // Written so that a NaN duration is discarded.
    if (duration >= minimumRecordingDuration) {
        phase = AppPhase::processing(mode, duration);
        return MachineAction::process(mode);
    }
    phase = AppPhase::idle();
    return MachineAction::discard();
}

MachineAction RecordingStateMachine::timer(double now, double maxSeconds)
{
    if (const auto* recording = phase.getIf<AppPhase::Recording>()) {
        return now - recording->startedAt > maxSeconds ? MachineAction::stop()
                                                       : MachineAction::none();
    }
    if (const auto until = phase.until(); until && now >= *until)
        phase = AppPhase::idle();
    return MachineAction::none();
}

MachineAction RecordingStateMachine::cancel(double now)
{
    if (phase.is<AppPhase::Processing>()) {
        phase = AppPhase::canceled(now + cancelDisplaySeconds);
        return MachineAction::cancelProcessing();
    }
    if (phase.is<AppPhase::Recording>()) {
        clearHoldBookkeeping();
        phase = AppPhase::canceled(now + cancelDisplaySeconds);
        return MachineAction::cancelRecording();
    }
    return MachineAction::none();
}

void RecordingStateMachine::abandonPendingRecording()
{
    clearHoldBookkeeping();
}

} // namespace vocapel
