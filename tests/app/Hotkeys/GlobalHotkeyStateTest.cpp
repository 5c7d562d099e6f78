// test-labels: x11
#include "Dictation/DictationSession.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "State/AppState.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotkeyBackend.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

void sendKeys(X11Connection& connection, std::initializer_list<KeySym> keys, bool down)
{
    auto* display = static_cast<Display*>(connection.handle());
    for (KeySym key : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down, CurrentTime);
    XSync(display, False);
}

// The state over the real X11 hotkeys: the dictation key held on the keyboard records for
// as long as it is down.
TEST(GlobalHotkeyState, HoldingTheDictationKeyRecordsUntilItsRelease)
{
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);
    X11GlobalHotkeyBackend backend(*connection);
    auto keyboard = X11Connection::open();
    AppStateRig rig;
    rig.hotkeys = std::make_shared<GlobalHotkeyManager>(backend);
    AppState& state = rig.make(
        AppStateRig::configWith([](AppConfig& c) { c.recordStyle = QStringLiteral("hold"); }));
    rig.recorder->willReturn(AppStateRig::tone(1));
    QSignalSpy handedOver(&state.dictation(), &DictationSession::recordingHandedOver);
    rig.newLogLines();

    state.start();
    EXPECT_EQ(rig.newLogLines(),
        QStringList{
            "hotkeys registered: shift+cmd+space, shift+opt+space, cmd+opt+space, cmd+opt+4"});
    EXPECT_EQ(state.dictation().statusText(), QStringLiteral("[Shift+Super+Space] で録音"));

    sendKeys(*keyboard, {XK_Super_L, XK_Shift_L, XK_space}, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.dictation().phase().is<AppPhase::Recording>(); }, 10000));
    rig.clock.advance(1);
    sendKeys(*keyboard, {XK_space, XK_Shift_L, XK_Super_L}, false);

    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver.size() == 1; }, 10000));
    EXPECT_EQ(rig.recorder->startsEntered(), 1);
    EXPECT_EQ(rig.recorder->stops(), 1);
    // The handed-over recording is transcribed on the pool, whose job reads the rig's key.
    ASSERT_TRUE(rig.waitForJobs());
    rig.destroy();
}

} // namespace
