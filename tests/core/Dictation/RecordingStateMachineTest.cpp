#include "Dictation/RecordingStateMachine.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace vocapel {

// Readable failure messages for the value types.
void PrintTo(const RecordingMode& mode, std::ostream* os)
{
    *os << mode.logName().toStdString();
}

void PrintTo(const AppPhase& phase, std::ostream* os)
{
    if (phase.is<AppPhase::Idle>())
        *os << "idle";
    else if (const auto* p = phase.getIf<AppPhase::Recording>())
        *os << "recording(" << p->mode.logName().toStdString() << ", " << p->startedAt << ")";
    else if (const auto* p = phase.getIf<AppPhase::Processing>())
        *os << "processing(" << p->mode.logName().toStdString() << ", " << p->duration << ")";
    else if (const auto* p = phase.getIf<AppPhase::Done>())
        *os << "done(" << p->until << ")";
    else if (const auto* p = phase.getIf<AppPhase::Error>())
        *os << "error(" << p->until << ")";
    else if (const auto* p = phase.getIf<AppPhase::Canceled>())
        *os << "canceled(" << p->until << ")";
}

void PrintTo(const MachineAction& action, std::ostream* os)
{
    static const char* names[] = {"start", "process", "none", "captureSelection", "stop", "discard",
        "cancelRecording", "cancelProcessing"};
    *os << names[int(action.kind)];
    if (action.kind == MachineAction::Kind::start || action.kind == MachineAction::Kind::process)
        *os << "(" << action.mode.logName().toStdString() << ")";
}

} // namespace vocapel

using namespace vocapel;

namespace {

const RecordingMode dictate = RecordingMode::dictate();
const RecordingMode edit = RecordingMode::edit();
RecordingMode custom(int slot)
{
    return RecordingMode::custom(slot);
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Event {
    std::string what;
    std::function<MachineAction(RecordingStateMachine&, RecordingStyle)> apply;
};

Event press(RecordingMode mode, double now, bool busy = false)
{
    return {"press " + mode.logName().toStdString() + " at " + std::to_string(now)
            + (busy ? " busy" : ""),
        [=](RecordingStateMachine& m, RecordingStyle style) {
            return m.hotkeyPressed(mode, style, now, busy);
        }};
}
Event release(RecordingMode mode, bool busy = false)
{
    return {"release " + mode.logName().toStdString() + (busy ? " busy" : ""),
        [=](RecordingStateMachine& m, RecordingStyle style) {
            return m.hotkeyReleased(mode, style, busy);
        }};
}
Event started(RecordingMode mode, double at)
{
    return {"started " + mode.logName().toStdString() + " at " + std::to_string(at),
        [=](RecordingStateMachine& m, RecordingStyle) { return m.started(mode, at); }};
}
Event stopped(double duration)
{
    return {"stopped after " + std::to_string(duration),
        [=](RecordingStateMachine& m, RecordingStyle) { return m.stopped(duration); }};
}
Event tick(double now, double maxSeconds = 180)
{
    return {"tick at " + std::to_string(now),
        [=](RecordingStateMachine& m, RecordingStyle) { return m.timer(now, maxSeconds); }};
}
Event cancel(double now)
{
    return {"cancel at " + std::to_string(now),
        [=](RecordingStateMachine& m, RecordingStyle) { return m.cancel(now); }};
}
Event abandon()
{
    return {"abandon pending start", [](RecordingStateMachine& m, RecordingStyle) {
                m.abandonPendingRecording();
                return MachineAction::none();
            }};
}
// The owner writes the phase itself when a result is delivered or a failure shown.
Event ownerSets(AppPhase phase)
{
    return {"owner sets phase", [=](RecordingStateMachine& m, RecordingStyle) {
                m.phase = phase;
                return MachineAction::none();
            }};
}

struct Step {
    Event event;
    MachineAction action;
    AppPhase phase;
    std::optional<RecordingMode> holdAfter = std::nullopt;
    std::optional<double> lastToggleAfter = std::nullopt;
};

struct Scenario {
    std::string name;
    RecordingStyle style;
    std::vector<Step> steps;
    RecordingStateMachine machine = RecordingStateMachine();
};

void run(const Scenario& scenario)
{
    SCOPED_TRACE(scenario.name);
    RecordingStateMachine machine = scenario.machine;
    for (const Step& step : scenario.steps) {
        SCOPED_TRACE(step.event.what);
        EXPECT_EQ(step.event.apply(machine, scenario.style), step.action);
        EXPECT_EQ(machine.phase, step.phase);
        EXPECT_EQ(machine.activeHoldMode, step.holdAfter);
        if (step.lastToggleAfter) {
            EXPECT_EQ(machine.lastToggle, *step.lastToggleAfter);
        }
    }
}

} // namespace

TEST(RecordingStateMachine, StartsWithItsDocumentedValues)
{
    const RecordingStateMachine machine;
    EXPECT_EQ(machine.phase, AppPhase::idle());
    EXPECT_EQ(machine.lastToggle, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(machine.minimumToggleInterval, 0.5);
    EXPECT_EQ(machine.minimumRecordingDuration, 0.4);
    EXPECT_FALSE(machine.activeHoldMode.has_value());
}

TEST(RecordingStateMachine, ToggleStyleSequences)
{
    const auto idle = AppPhase::idle();
    const auto none = MachineAction::none();
    const std::vector<Scenario> scenarios = {
        {"a whole dictation, back to idle when the result display ends", RecordingStyle::toggle,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, {}, 10},
                {started(dictate, 10.2), none, AppPhase::recording(dictate, 10.2)},
                {press(dictate, 15), MachineAction::stop(), AppPhase::recording(dictate, 10.2), {},
                    15},
                {stopped(4.8), MachineAction::process(dictate), AppPhase::processing(dictate, 4.8)},
                {ownerSets(AppPhase::done(23)), none, AppPhase::done(23)},
                {tick(22.95), none, AppPhase::done(23)},
                {tick(23), none, idle},
            }},
        {"the very first press passes the debounce, even at a negative time",
            RecordingStyle::toggle,
            {{press(custom(4), -1e9), MachineAction::start(custom(4)), idle, {}, -1e9}}},
        {"presses inside the debounce are ignored and do not move the last toggle",
            RecordingStyle::toggle,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, {}, 10},
                {started(dictate, 10.1), none, AppPhase::recording(dictate, 10.1)},
                {press(dictate, 10.3), none, AppPhase::recording(dictate, 10.1), {}, 10},
                {press(dictate, 10.49), none, AppPhase::recording(dictate, 10.1), {}, 10},
                {press(dictate, 10.5), MachineAction::stop(), AppPhase::recording(dictate, 10.1),
                    {}, 10.5},
            }},
        {"a press with a NaN time fails the debounce", RecordingStyle::toggle,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, {}, 10},
                {press(dictate, notANumber), none, idle, {}, 10},
            }},
        {"a passing press while busy gives nothing but still counts as the last toggle",
            RecordingStyle::toggle,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, {}, 10},
                {press(dictate, 11, true), none, idle, {}, 11},
                {press(dictate, 11.2), none, idle, {}, 11},
            }},
        {"another mode's press while recording gives nothing but moves the last toggle",
            RecordingStyle::toggle,
            {
                {press(custom(2), 10), MachineAction::start(custom(2)), idle, {}, 10},
                {started(custom(2), 10.1), none, AppPhase::recording(custom(2), 10.1)},
                {press(dictate, 12), none, AppPhase::recording(custom(2), 10.1), {}, 12},
                {press(custom(1), 13), none, AppPhase::recording(custom(2), 10.1), {}, 13},
                {press(custom(2), 13.2), none, AppPhase::recording(custom(2), 10.1), {}, 13},
                {press(custom(2), 14), MachineAction::stop(), AppPhase::recording(custom(2), 10.1),
                    {}, 14},
            }},
        {"edit captures the selection first; presses while processing give nothing",
            RecordingStyle::toggle,
            {
                {press(edit, 10), MachineAction::captureSelection(), idle, {}, 10},
                {started(edit, 11), none, AppPhase::recording(edit, 11)},
                {press(edit, 13), MachineAction::stop(), AppPhase::recording(edit, 11)},
                {stopped(2), MachineAction::process(edit), AppPhase::processing(edit, 2)},
                {press(edit, 14), none, AppPhase::processing(edit, 2), {}, 14},
            }},
        {"a press during a result or error display starts at once", RecordingStyle::toggle,
            {
                {ownerSets(AppPhase::error(20)), none, AppPhase::error(20)},
                {press(dictate, 12), MachineAction::start(dictate), AppPhase::error(20), {}, 12},
                {started(dictate, 12.1), none, AppPhase::recording(dictate, 12.1)},
            }},
        {"a release in toggle style does nothing", RecordingStyle::toggle,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle},
                {started(dictate, 10.1), none, AppPhase::recording(dictate, 10.1)},
                {release(dictate), none, AppPhase::recording(dictate, 10.1)},
            }},
    };
    for (const auto& scenario : scenarios)
        run(scenario);
}

TEST(RecordingStateMachine, HoldStyleSequences)
{
    const auto idle = AppPhase::idle();
    const auto none = MachineAction::none();
    const double noToggle = -std::numeric_limits<double>::infinity();
    const std::vector<Scenario> scenarios = {
        {"press, hold and release make one recording; no debounce is kept", RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate, noToggle},
                {started(dictate, 10.1), none, AppPhase::recording(dictate, 10.1), dictate},
                {release(dictate), MachineAction::stop(), AppPhase::recording(dictate, 10.1)},
                {stopped(1.2), MachineAction::process(dictate), AppPhase::processing(dictate, 1.2)},
                {ownerSets(AppPhase::done(20)), none, AppPhase::done(20)},
                {press(dictate, 10.2), MachineAction::start(dictate), AppPhase::done(20), dictate,
                    noToggle},
            }},
        {"a second key held meanwhile is ignored, and so is its release", RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate},
                {press(custom(0), 10.1), none, idle, dictate},
                {started(dictate, 10.2), none, AppPhase::recording(dictate, 10.2), dictate},
                {release(custom(0)), none, AppPhase::recording(dictate, 10.2), dictate},
                {release(dictate), MachineAction::stop(), AppPhase::recording(dictate, 10.2)},
            }},
        {"a press while processing is ignored and so is its release", RecordingStyle::hold,
            {
                {ownerSets(AppPhase::processing(dictate, 3)), none,
                    AppPhase::processing(dictate, 3)},
                {press(dictate, 10), none, AppPhase::processing(dictate, 3)},
                {release(dictate), none, AppPhase::processing(dictate, 3)},
            }},
        {"a press while busy in a resting phase is ignored", RecordingStyle::hold,
            {{press(dictate, 10, true), none, idle}}},
        {"edit held in the done phase captures the selection", RecordingStyle::hold,
            {
                {ownerSets(AppPhase::done(30)), none, AppPhase::done(30)},
                {press(edit, 10), MachineAction::captureSelection(), AppPhase::done(30), edit},
            }},
        {"a release during the pending start stops the recording as soon as it runs",
            RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate},
                {release(dictate, true), none, idle},
                {started(dictate, 10.3), MachineAction::stop(), AppPhase::recording(dictate, 10.3)},
                {stopped(0.1), MachineAction::discard(), idle},
            }},
        {"a deferred release waits for the start of its own mode", RecordingStyle::hold,
            {
                {press(custom(1), 10), MachineAction::start(custom(1)), idle, custom(1)},
                {release(custom(1), true), none, idle},
                {started(custom(3), 10.2), none, AppPhase::recording(custom(3), 10.2)},
                {started(custom(1), 10.4), MachineAction::stop(),
                    AppPhase::recording(custom(1), 10.4)},
                {started(custom(1), 10.5), none, AppPhase::recording(custom(1), 10.5)},
            }},
        {"abandoning the pending start forgets a deferred release", RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate},
                {release(dictate, true), none, idle},
                {abandon(), none, idle},
                {started(dictate, 11), none, AppPhase::recording(dictate, 11)},
            }},
        {"a release outside idle while busy is not deferred", RecordingStyle::hold,
            {
                {ownerSets(AppPhase::error(30)), none, AppPhase::error(30)},
                {press(dictate, 10), MachineAction::start(dictate), AppPhase::error(30), dictate},
                {release(dictate, true), none, AppPhase::error(30)},
                {started(dictate, 10.3), none, AppPhase::recording(dictate, 10.3)},
            }},
        {"a release while idle and not busy is dropped", RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate},
                {release(dictate, false), none, idle},
                {started(dictate, 10.3), none, AppPhase::recording(dictate, 10.3)},
            }},
        {"the awaited release arrives while another mode records", RecordingStyle::hold,
            {{release(dictate), none, AppPhase::recording(custom(0), 5)}},
            RecordingStateMachine(AppPhase::recording(custom(0), 5), 0, 0.5, 0.4, dictate)},
        {"canceling a recording clears the hold bookkeeping", RecordingStyle::hold,
            {
                {press(dictate, 10), MachineAction::start(dictate), idle, dictate},
                {started(dictate, 10.1), none, AppPhase::recording(dictate, 10.1), dictate},
                {cancel(12), MachineAction::cancelRecording(), AppPhase::canceled(13.5)},
                {release(dictate), none, AppPhase::canceled(13.5)},
                {tick(13.5), none, idle},
            }},
        {"canceling processing leaves the hold bookkeeping alone", RecordingStyle::hold,
            {{cancel(20), MachineAction::cancelProcessing(), AppPhase::canceled(21.5), edit}},
            RecordingStateMachine(AppPhase::processing(dictate, 2), 0, 0.5, 0.4, edit)},
    };
    for (const auto& scenario : scenarios)
        run(scenario);
}

TEST(RecordingStateMachine, StopKeepsRecordingsOfAtLeastTheMinimumLength)
{
    struct Case {
        double duration;
        MachineAction action;
        AppPhase phase;
    };
    const Case cases[] = {
        {0.4, MachineAction::process(custom(0)), AppPhase::processing(custom(0), 0.4)},
        {12.5, MachineAction::process(custom(0)), AppPhase::processing(custom(0), 12.5)},
        {0.39, MachineAction::discard(), AppPhase::idle()},
        {0, MachineAction::discard(), AppPhase::idle()},
        {notANumber, MachineAction::discard(), AppPhase::idle()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        RecordingStateMachine machine(AppPhase::recording(custom(0), 100), 0, 0.5, 0.4, custom(0));
        EXPECT_EQ(machine.stopped(c.duration), c.action);
        EXPECT_EQ(machine.phase, c.phase);
        EXPECT_FALSE(machine.activeHoldMode.has_value());
    }
}

TEST(RecordingStateMachine, StopOutsideRecordingChangesNothing)
{
    const AppPhase phases[] = {AppPhase::idle(), AppPhase::processing(dictate, 3),
        AppPhase::done(5), AppPhase::canceled(5)};
    for (const auto& phase : phases) {
        RecordingStateMachine machine(phase, 0, 0.5, 0.4, dictate);
        EXPECT_EQ(machine.stopped(3), MachineAction::none());
        EXPECT_EQ(machine.phase, phase);
        EXPECT_EQ(machine.activeHoldMode, dictate);
    }
}

TEST(RecordingStateMachine, TickStopsAfterTheLimitAndEndsDisplays)
{
    struct Case {
        const char* what;
        AppPhase phase;
        double now;
        double maxSeconds;
        MachineAction action;
        AppPhase after;
    };
    const auto recording = AppPhase::recording(dictate, 1000);
    const Case cases[] = {
        {"exactly at the limit", recording, 1180, 180, MachineAction::none(), recording},
        {"past the limit", recording, 1180.05, 180, MachineAction::stop(), recording},
        {"well inside", recording, 1003, 180, MachineAction::none(), recording},
        {"error at its end", AppPhase::error(10), 10, 180, MachineAction::none(), AppPhase::idle()},
        {"error before its end", AppPhase::error(10), 9.99, 180, MachineAction::none(),
            AppPhase::error(10)},
        {"done after its end", AppPhase::done(10), 12, 180, MachineAction::none(),
            AppPhase::idle()},
        {"canceled at its end", AppPhase::canceled(10), 10, 180, MachineAction::none(),
            AppPhase::idle()},
        {"processing never expires", AppPhase::processing(edit, 3), 1e9, 180, MachineAction::none(),
            AppPhase::processing(edit, 3)},
        {"idle stays", AppPhase::idle(), 5, 180, MachineAction::none(), AppPhase::idle()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStateMachine machine(c.phase);
        EXPECT_EQ(machine.timer(c.now, c.maxSeconds), c.action);
        EXPECT_EQ(machine.phase, c.after);
    }
}

TEST(RecordingStateMachine, CancelOnlyActsOnRecordingOrProcessing)
{
    const AppPhase resting[]
        = {AppPhase::idle(), AppPhase::done(50), AppPhase::error(50), AppPhase::canceled(50)};
    for (const auto& phase : resting) {
        RecordingStateMachine machine(phase, 3, 0.5, 0.4, dictate);
        EXPECT_EQ(machine.cancel(20), MachineAction::none());
        EXPECT_EQ(machine.phase, phase);
        EXPECT_EQ(machine.activeHoldMode, dictate);
    }
}

TEST(AppPhase, EqualityComparesEveryField)
{
    EXPECT_EQ(AppPhase::recording(custom(1), 5), AppPhase::recording(custom(1), 5));
    EXPECT_NE(AppPhase::recording(custom(1), 5), AppPhase::recording(custom(2), 5));
    EXPECT_NE(AppPhase::recording(dictate, 5), AppPhase::recording(dictate, 5.0000001));
    EXPECT_NE(AppPhase::recording(dictate, 5), AppPhase::processing(dictate, 5));
    EXPECT_NE(AppPhase::done(3), AppPhase::error(3));
    EXPECT_NE(AppPhase::error(notANumber), AppPhase::error(notANumber));
}
