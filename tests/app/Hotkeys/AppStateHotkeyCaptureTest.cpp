#include "Hotkeys/Capture/HotkeyCaptureTapTranslator.h"
#include "Hotkeys/Hotkeys.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 10000;
using Target = HotkeyCaptureTarget;
using Result = HotkeyCaptureResult;

const QString deactivatedFeedback = QStringLiteral(
    "取り込みを中止しました。別のアプリかデスクトップがそのキーに反応した可能性があります");

// Key codes and flags as the keyboard grab reports them.
constexpr quint64 shift = HotkeyCaptureTapTranslator::shiftFlag;
constexpr quint64 command = HotkeyCaptureTapTranslator::commandFlag;
constexpr quint64 control = HotkeyCaptureTapTranslator::controlFlag;
constexpr quint64 option = HotkeyCaptureTapTranslator::optionFlag;

class AppStateHotkeyCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        hotkeys().registerHotkeys(state().config(), true);
        rig.newLogLines();
    }
    AppState& state() { return rig.state(); }
    Hotkeys& hotkeys() { return rig.state().hotkeys(); }
    FakeGlobalHotkeyBackend& backend() { return rig.platform.hotkeys; }

    // A key down through the grab, as the desktop delivers it.
    void press(quint32 keyCode, quint64 flags = 0)
    {
        ASSERT_TRUE(backend().keyboardHandler) << "no keyboard grab";
        backend().keyboardHandler(HotkeyCaptureTapTranslator::keyDownType, keyCode, flags);
    }
    void flags(quint32 keyCode, quint64 flags)
    {
        ASSERT_TRUE(backend().keyboardHandler) << "no keyboard grab";
        backend().keyboardHandler(HotkeyCaptureTapTranslator::flagsChangedType, keyCode, flags);
    }

    // The capture is over and everything it suspended is back.
    void expectRestored()
    {
        EXPECT_FALSE(backend().isKeyboardGrabbed());
        EXPECT_FALSE(hotkeys().isCaptureTapActive());
        EXPECT_EQ(hotkeys().hotkeyCaptureTarget(), std::nullopt);
        EXPECT_EQ(backend().registeredIds().size(), 4) << "hotkeys not restored";
    }

    AppStateRig rig;
};

TEST_F(AppStateHotkeyCapture, BeginSuspendsTheHotkeysAndGrabsTheKeyboard)
{
    hotkeys().beginHotkeyCapture(Target::dictate(), "shift+cmd+space");
    EXPECT_TRUE(backend().registered.isEmpty());
    EXPECT_TRUE(backend().isKeyboardGrabbed());
    EXPECT_TRUE(hotkeys().isCaptureTapActive());
    EXPECT_EQ(hotkeys().hotkeyCaptureTarget(), Target::dictate());
    EXPECT_EQ(rig.newLogLines(),
        QStringList(
            {"hotkey capture tap: on", "hotkey capture started; global hotkeys suspended"}));
}

TEST_F(AppStateHotkeyCapture, KeyboardHeldElsewhereFallsBackToTheLocalMonitor)
{
    backend().keyboardRefused = true;
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    EXPECT_FALSE(hotkeys().isCaptureTapActive());
    EXPECT_EQ(rig.newLogLines(),
        QStringList({"hotkey capture tap: unavailable (fallback to local monitor)",
            "hotkey capture started; global hotkeys suspended"}));
    // The page's own key monitor feeds the same handler.
    EXPECT_TRUE(hotkeys().handleHotkeyCaptureEvent(HotkeyCaptureTapEvent::keyDown({2, 0x300})));
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::captured(Target::edit(), "shift+cmd+d"));
}

struct KeyCase {
    const char* name;
    QList<std::pair<quint32, quint64>> presses; // key code, flags
    Result expected;
    bool stillCapturing;
};

class CaptureKeys : public AppStateHotkeyCapture, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(CaptureKeys, DecidesOnTheFirstUsableKey)
{
    const KeyCase& c = GetParam();
    hotkeys().beginHotkeyCapture(Target::launcher(), "cmd+opt+space");
    for (const auto& [keyCode, keyFlags] : c.presses)
        press(keyCode, keyFlags);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), c.expected);
    EXPECT_EQ(hotkeys().hotkeyCaptureTarget().has_value(), c.stillCapturing);
    EXPECT_EQ(backend().isKeyboardGrabbed(), c.stillCapturing);
    if (!c.stillCapturing)
        expectRestored();
    EXPECT_TRUE(hotkeys().hotkeyCaptureCancelFeedback().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CaptureKeys,
    ::testing::Values(KeyCase{"ShiftCommandD", {{2, shift | command}},
                          Result::captured(Target::launcher(), "shift+cmd+d"), false},
        KeyCase{"Escape", {{53, 0}}, Result::canceled(Target::launcher(), "cmd+opt+space"), false},
        KeyCase{"ShiftEscape", {{53, shift}}, Result::canceled(Target::launcher(), "cmd+opt+space"),
            false},
        KeyCase{"ReturnIgnored", {{36, 0}}, Result::ignored(), true},
        KeyCase{"ReturnThenKey", {{36, 0}, {40, command}},
            Result::captured(Target::launcher(), "cmd+k"), false},
        // A key that types a character is refused without Ctrl, Alt or Super, and the
        // capture waits for another key.
        KeyCase{"LetterRefused", {{0, 0}}, Result::refused(Target::launcher(), "a"), true},
        KeyCase{"ShiftLetterRefused", {{0, shift}}, Result::refused(Target::launcher(), "shift+a"),
            true},
        KeyCase{"SpaceRefused", {{49, 0}}, Result::refused(Target::launcher(), "space"), true},
        KeyCase{"DigitRefused", {{18, 0}}, Result::refused(Target::launcher(), "1"), true},
        KeyCase{"RefusedThenControlLetter", {{0, 0}, {0, control}},
            Result::captured(Target::launcher(), "ctrl+a"), false},
        KeyCase{"AltLetter", {{0, option}}, Result::captured(Target::launcher(), "opt+a"), false},
        KeyCase{"FKeyAlone", {{122, 0}}, Result::captured(Target::launcher(), "f1"), false},
        KeyCase{
            "ShiftFKey", {{122, shift}}, Result::captured(Target::launcher(), "shift+f1"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateHotkeyCapture, CapturedKeyIsCheckedAndAFreeResultClearsAfterTheDelay)
{
    hotkeys().setHotkeyAvailabilityClearDelayNanoseconds(50'000'000);
    hotkeys().beginHotkeyCapture(Target::dictate(), "shift+cmd+space");
    rig.newLogLines();
    press(2, shift | command);
    EXPECT_EQ(
        hotkeys().hotkeyAvailability().value(Target::dictate()), HotkeyAvailability::available());
    EXPECT_EQ(hotkeys().hotkeyAvailabilityValues().value(Target::dictate()), "shift+cmd+d");
    EXPECT_EQ(rig.newLogLines(),
        QStringList({"hotkey capture tap: off",
            "hotkeys registered: shift+cmd+space, "
            "shift+opt+space, cmd+opt+space, cmd+opt+4",
            "hotkey capture ended; global hotkeys restored",
            "hotkey check shift+cmd+d: available"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys().hotkeyAvailability().isEmpty(); }, waitMs));
    EXPECT_TRUE(hotkeys().hotkeyAvailabilityValues().isEmpty());
}

struct CheckCase {
    const char* name;
    QString value;
    HotkeyAvailability expected;
    QString logLine;
};

class AvailabilityOfAField : public AppStateHotkeyCapture,
                             public ::testing::WithParamInterface<CheckCase> { };

TEST_P(AvailabilityOfAField, PublishesAndLogsTheResult)
{
    const CheckCase& c = GetParam();
    backend().refusedKeyCodes = {40}; // "k" is held by another program
    hotkeys().checkHotkeyAvailability(c.value, Target::edit());
    EXPECT_EQ(hotkeys().hotkeyAvailability().value(Target::edit()), c.expected);
    EXPECT_EQ(rig.newLogLines(), QStringList{c.logLine});
}

INSTANTIATE_TEST_SUITE_P(Fields, AvailabilityOfAField,
    ::testing::Values(CheckCase{"Free", "shift+cmd+d", HotkeyAvailability::available(),
                          "hotkey check shift+cmd+d: available"},
        CheckCase{"HeldElsewhere", "shift+cmd+k", HotkeyAvailability::unavailable(),
            "hotkey check shift+cmd+k: unavailable"},
        // Our own dictation key by its saved text.
        CheckCase{"OwnKey", "shift+cmd+space", HotkeyAvailability::available(),
            "hotkey check shift+cmd+space: available"},
        // The same key in another order: the trial finds our own registration.
        CheckCase{"OwnKeyUnderAnotherText", "cmd+shift+space", HotkeyAvailability::unavailable(),
            "hotkey check cmd+shift+space: unavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateHotkeyCapture, UnparsableTextLeavesNoTraceAndUnavailableStays)
{
    backend().refusedKeyCodes = {40};
    hotkeys().setHotkeyAvailabilityClearDelayNanoseconds(1'000'000);
    hotkeys().checkHotkeyAvailability("shift+cmd+k", Target::edit());
    hotkeys().checkHotkeyAvailability("hyper+k", Target::launcher());
    EXPECT_FALSE(hotkeys().hotkeyAvailability().contains(Target::launcher()));
    EXPECT_FALSE(hotkeys().hotkeyAvailabilityValues().contains(Target::launcher()));
    // A free key on another field clears after the delay; the refused one stays.
    hotkeys().checkHotkeyAvailability("shift+cmd+d", Target::dictate());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !hotkeys().hotkeyAvailability().contains(Target::dictate()); }, waitMs));
    EXPECT_EQ(
        hotkeys().hotkeyAvailability().value(Target::edit()), HotkeyAvailability::unavailable());
    hotkeys().clearAllHotkeyAvailability();
    EXPECT_TRUE(hotkeys().hotkeyAvailability().isEmpty());
    EXPECT_TRUE(hotkeys().hotkeyAvailabilityValues().isEmpty());
}

TEST_F(AppStateHotkeyCapture, MovingToAnotherFieldKeepsTheSuspension)
{
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    const int registerCalls = backend().registerCalls;
    rig.newLogLines();
    hotkeys().beginHotkeyCapture(Target::launcher(), "cmd+opt+space");
    EXPECT_EQ(hotkeys().hotkeyCaptureTarget(), Target::launcher());
    EXPECT_TRUE(backend().isKeyboardGrabbed());
    EXPECT_EQ(backend().registerCalls, registerCalls);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    press(53);
    EXPECT_EQ(
        hotkeys().hotkeyCaptureResult(), Result::canceled(Target::launcher(), "cmd+opt+space"));
    expectRestored();
}

TEST_F(AppStateHotkeyCapture, FnAloneIsCapturedOnItsReleaseAndChordsAreNot)
{
    hotkeys().beginHotkeyCapture(Target::dictate(), "shift+cmd+space");
    flags(63, HotkeyCaptureTapTranslator::functionFlag);
    flags(56, HotkeyCaptureTapTranslator::functionFlag | shift); // shift joins: a chord
    flags(56, HotkeyCaptureTapTranslator::functionFlag);
    flags(63, 0);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::ignored());
    // Command alone pressed and released: only flag changes, nothing captured.
    flags(55, command);
    flags(55, 0);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::ignored());
    flags(63, HotkeyCaptureTapTranslator::functionFlag);
    flags(63, 0);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::captured(Target::dictate(), "fn"));
    expectRestored();
}

TEST_F(AppStateHotkeyCapture, DeactivationCancelsWithFeedbackThatClearsAfterThreeSeconds)
{
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    rig.activity->active = false;
    press(2, shift | command);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::canceled(Target::edit(), "shift+opt+space"));
    EXPECT_EQ(hotkeys().hotkeyCaptureCancelFeedback().value(Target::edit()), deactivatedFeedback);
    EXPECT_EQ(hotkeys().hotkeyAvailabilityValues().value(Target::edit()), "shift+opt+space");
    expectRestored();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return hotkeys().hotkeyCaptureCancelFeedback().isEmpty(); }, waitMs));
}

TEST_F(AppStateHotkeyCapture, EveryWayOutReleasesTheKeyboard)
{
    // The page's cancel.
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    EXPECT_EQ(hotkeys().hotkeyCaptureResult(), Result::canceled(Target::edit(), "shift+opt+space"));
    EXPECT_TRUE(hotkeys().hotkeyCaptureCancelFeedback().isEmpty());
    expectRestored();
    // A cancel with no capture running does nothing.
    rig.newLogLines();
    hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::appDeactivated);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    // The state going away mid-capture.
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    ASSERT_TRUE(backend().isKeyboardGrabbed());
    rig.destroy();
    EXPECT_FALSE(backend().isKeyboardGrabbed());
}

TEST_F(AppStateHotkeyCapture, FailedRestoreIsLoggedAndShown)
{
    hotkeys().beginHotkeyCapture(Target::dictate(), "shift+cmd+space");
    backend().refusedKeyCodes = {21}; // the screenshot key's "4"
    rig.newLogLines();
    press(53);
    const QString description
        = QStringLiteral("スクリーンショットを撮る Alt+Super+4 "
                         "は使えません。他のアプリかデスクトップが使っています。"
                         "別のキーにしてください");
    EXPECT_TRUE(rig.newLogLines().contains("hotkey restore FAILED: " + description));
    ASSERT_EQ(rig.alerts->requests.size(), 1);
    EXPECT_EQ(rig.alerts->requests[0].messageText, "ボカペル");
    EXPECT_EQ(rig.alerts->requests[0].informativeText, description);
    // The capture has ended while the alert is still open.
    EXPECT_EQ(rig.alerts->openCount(), 1);
    EXPECT_FALSE(backend().isKeyboardGrabbed());
    EXPECT_EQ(hotkeys().hotkeyCaptureTarget(), std::nullopt);
}

} // namespace
