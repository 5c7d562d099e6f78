#include "Hotkeys/Fn/FnKeyState.h"
#include "Hotkeys/Fn/FnHotkeyDispatch.h"
#include "Hotkeys/Fn/FnHotkeyGuidance.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// One keyboard report: a flags change (key code, fn flag, other modifiers) or a key down.
struct Report {
    enum class Kind { flags, keyDown } kind;
    quint16 keyCode = 0;
    bool function = false;
    bool otherModifiers = false;
};

Report fnDown(bool others = false)
{
    return {Report::Kind::flags, 63, true, others};
}
Report fnUp(bool others = false)
{
    return {Report::Kind::flags, 63, false, others};
}
Report modifier(quint16 keyCode, bool down, bool fnHeld)
{
    return {Report::Kind::flags, keyCode, fnHeld, down};
}
Report keyDown()
{
    return {Report::Kind::keyDown};
}

QList<FnHotkeyEvent> run(FnKeyState& state, const QList<Report>& reports)
{
    QList<FnHotkeyEvent> events;
    for (const Report& report : reports) {
        events += report.kind == Report::Kind::keyDown
            ? state.keyDown()
            : state.flagsChanged(report.keyCode, report.function, report.otherModifiers);
    }
    return events;
}

TEST(FnKeyState, FollowsPressesChordsAndReleases)
{
    using E = FnHotkeyEvent;
    struct Case {
        const char* name;
        QList<Report> reports;
        QList<FnHotkeyEvent> expected;
    };
    const Case cases[] = {
        {"clean tap", {fnDown(), fnUp()}, {E::pressed(), E::released(true)}},
        {"shift during the press",
            {fnDown(), modifier(56, true, true), modifier(56, false, true), fnUp()},
            {E::pressed(), E::chordDetected(), E::released(false)}},
        {"a letter during the press", {fnDown(), keyDown(), keyDown(), fnUp()},
            {E::pressed(), E::chordDetected(), E::released(false)}},
        {"fn pressed while option is held", {fnDown(true), fnUp(true)},
            {E::pressed(), E::chordDetected(), E::released(false)}},
        {"release never seen going down", {fnUp()}, {}},
        {"a key before fn is no chord", {keyDown(), fnDown(), fnUp()},
            {E::pressed(), E::released(true)}},
        {"repeated fn-down report", {fnDown(), fnDown(), fnUp()},
            {E::pressed(), E::released(true)}},
        {"next press starts clean", {fnDown(), keyDown(), fnUp(), fnDown(), fnUp()},
            {E::pressed(), E::chordDetected(), E::released(false), E::pressed(),
                E::released(true)}},
        {"other key codes with fn flag do not press", {modifier(56, true, true)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FnKeyState state;
        EXPECT_EQ(run(state, c.reports), c.expected);
        if (c.reports.last().kind == Report::Kind::flags && !c.reports.last().function)
            EXPECT_EQ(state, FnKeyState{});
    }
}

TEST(FnHotkeyDispatch, HoldOnARecordingTargetFollowsTheKeyOtherwiseOnlyACleanTapCounts)
{
    using A = FnHotkeyAction;
    using E = FnHotkeyEvent;
    struct Case {
        bool recording;
        RecordingStyle style;
        QList<QList<A>> expected; // for pressed, chordDetected, released clean, released chorded
    };
    const Case cases[] = {
        {true, RecordingStyle::hold,
            {{A::pressed}, {A::cancelRecording}, {A::released}, {A::released}}},
        {true, RecordingStyle::toggle, {{}, {}, {A::pressed}, {}}},
        {false, RecordingStyle::hold, {{}, {}, {A::pressed}, {}}},
        {false, RecordingStyle::toggle, {{}, {}, {A::pressed}, {}}},
    };
    const QList<FnHotkeyEvent> events{
        E::pressed(), E::chordDetected(), E::released(true), E::released(false)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recording << " " << int(c.style));
        for (qsizetype i = 0; i < events.size(); ++i)
            EXPECT_EQ(FnHotkeyDispatch::actions(events[i], c.recording, c.style), c.expected[i])
                << i;
    }
}

TEST(FnHotkeyGuidance, FindsTheFnKeyAmongParsableTexts)
{
    struct Case {
        QList<QString> texts;
        bool expected;
    };
    const Case cases[] = {
        {{QStringLiteral("fn"), QStringLiteral("cmd+space")}, true},
        {{QStringLiteral("cmd+space"), QStringLiteral(" FN ")}, true},
        {{QStringLiteral("cmd+space")}, false},
        {{QStringLiteral("cmd+fn"), QStringLiteral("")}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(FnHotkeyGuidance::hasFn(c.texts), c.expected);
    }
}

} // namespace
