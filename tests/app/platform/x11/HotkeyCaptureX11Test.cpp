// test-labels: x11
#include "Dictation/DictationSession.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Hotkeys/HotkeySpec.h"
#include "Hotkeys/Hotkeys.h"
#include "State/AppState.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotkeyBackend.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/X11TestClient.h"

#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 10000;
using Target = HotkeyCaptureTarget;
using Result = HotkeyCaptureResult;

// The user's hands: XTest key events from the test's own connection.
void typeChord(Display* display, std::initializer_list<KeySym> keys)
{
    for (KeySym key : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    XSync(display, False);
}

// The state over the real X11 hotkeys and keyboard grab, with another client's window
// holding the input focus.
class CaptureOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connection);
        rig.hotkeys = std::make_shared<GlobalHotkeyManager>(backend);
        rig.captureTap = std::make_shared<HotkeyCaptureTap>(backend);
        rig.makeQuiet();
        hotkeys().registerHotkeys(state().config(), true);
        focused = other.createWindow(std::pair<QByteArray, QByteArray>{"editor", "Editor"});
        other.focus(focused);
        other.takeKeyPresses();
        rig.newLogLines();
    }
    void TearDown() override { rig.destroy(); }

    AppState& state() { return rig.state(); }
    Hotkeys& hotkeys() { return rig.state().hotkeys(); }
    Display* keyboard() { return static_cast<Display*>(hands.display()); }

    void waitForResult(const Result& expected)
    {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return hotkeys().hotkeyCaptureResult() == expected; }, waitMs))
            << "last result kind " << int(hotkeys().hotkeyCaptureResult().kind);
    }

    // Whether a client other than us can take the whole keyboard now.
    bool anotherClientCanGrabTheKeyboard()
    {
        Display* display = static_cast<Display*>(other.display());
        const int status = XGrabKeyboard(
            display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        return status == GrabSuccess;
    }

    // The dictation key still reaches the state: a press starts a recording.
    void expectDictationKeyFires()
    {
        typeChord(keyboard(), {XK_Shift_L, XK_Super_L, XK_space});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return state().dictation().isRecordingStartPending()
                    || !state().dictation().phase().is<AppPhase::Idle>();
            },
            waitMs))
            << "the dictation key did not fire";
    }

    std::unique_ptr<X11Connection> connection = X11Connection::open();
    X11GlobalHotkeyBackend backend{*connection};
    X11TestClient other;
    X11TestClient hands;
    unsigned long focused = 0;
    AppStateRig rig;
};

TEST_F(CaptureOnX11, ShiftSuperDIsCapturedAndNoOtherClientSeesIt)
{
    hotkeys().beginHotkeyCapture(Target::dictate(), "shift+cmd+space");
    ASSERT_TRUE(hotkeys().isCaptureTapActive());
    typeChord(keyboard(), {XK_Shift_L, XK_Super_L, XK_d});
    waitForResult(Result::captured(Target::dictate(), "shift+cmd+d"));
    EXPECT_TRUE(other.takeKeyPresses().isEmpty());
    EXPECT_FALSE(hotkeys().isCaptureTapActive());
    EXPECT_TRUE(anotherClientCanGrabTheKeyboard());
    expectDictationKeyFires();
}

TEST_F(CaptureOnX11, ReturnIsSwallowedAndEscapeCancels)
{
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    typeChord(keyboard(), {XK_Return});
    typeChord(keyboard(), {XK_Escape});
    waitForResult(Result::canceled(Target::edit(), "shift+opt+space"));
    EXPECT_TRUE(other.takeKeyPresses().isEmpty()) << "Return or Escape reached the editor";
    EXPECT_TRUE(hotkeys().hotkeyCaptureCancelFeedback().isEmpty());
    EXPECT_TRUE(anotherClientCanGrabTheKeyboard());
    // Keys go to the focused window again.
    typeChord(keyboard(), {XK_a});
    EXPECT_EQ(other.takeKeyPresses(), QStringList{"a"});
    expectDictationKeyFires();
}

TEST_F(CaptureOnX11, KeyboardGrabbedElsewhereLeavesTheTapOff)
{
    Display* display = static_cast<Display*>(other.display());
    ASSERT_EQ(XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                  GrabModeAsync, CurrentTime),
        GrabSuccess);
    XSync(display, False);
    hotkeys().beginHotkeyCapture(Target::edit(), "shift+opt+space");
    EXPECT_FALSE(hotkeys().isCaptureTapActive());
    EXPECT_TRUE(
        rig.newLogLines().contains("hotkey capture tap: unavailable (fallback to local monitor)"));
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    expectDictationKeyFires();
}

// ---- The trial registration ----

TEST_F(CaptureOnX11, TrialFindsKeysHeldByOthersAndByUsWithoutDroppingOurs)
{
    const HotkeySpec free = HotkeySpec::parse("shift+cmd+d");
    EXPECT_TRUE(backend.isKeyFree(free.keyCode, free.modifiers));

    // Held by another client.
    Display* display = static_cast<Display*>(other.display());
    const KeyCode k = XKeysymToKeycode(display, XK_k);
    XGrabKey(display, k, ShiftMask | Mod4Mask, DefaultRootWindow(display), False, GrabModeAsync,
        GrabModeAsync);
    XSync(display, False);
    const HotkeySpec held = HotkeySpec::parse("shift+cmd+k");
    EXPECT_FALSE(backend.isKeyFree(held.keyCode, held.modifiers));
    XUngrabKey(display, k, ShiftMask | Mod4Mask, DefaultRootWindow(display));
    XSync(display, False);

    // Our own dictation key, as a capture in another text order reaches the trial.
    const HotkeySpec own = HotkeySpec::parse("cmd+shift+space");
    EXPECT_FALSE(backend.isKeyFree(own.keyCode, own.modifiers));
    expectDictationKeyFires();
}

} // namespace
