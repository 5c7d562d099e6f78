// test-labels: x11
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Hotkeys/Hotkeys.h"
#include "Launch/DesktopServices.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/Settings/SettingsPage.h"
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

void typeChord(Display* display, std::initializer_list<KeySym> keys)
{
    for (KeySym key : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    XSync(display, False);
}

// The settings page in a real, active main window over the desktop's hotkeys, keyboard
// grab and activity check: the grab moves the input focus, which must not end the
// capture the page started.
TEST(SettingsPageOnX11, ACaptureStartedByThePageTakesTheTypedKeyIntoTheDraft)
{
    std::unique_ptr<X11Connection> connection = X11Connection::open();
    ASSERT_TRUE(connection);
    X11GlobalHotkeyBackend backend{*connection};
    X11TestClient hands;
    AppStateRig rig;
    rig.hotkeys = std::make_shared<GlobalHotkeyManager>(backend);
    rig.captureTap = std::make_shared<HotkeyCaptureTap>(backend);
    rig.activityService = DesktopServices::activity(backend);
    AppState& state = rig.makeQuiet();
    state.hotkeys().registerHotkeys(state.config(), true);

    state.hotkeys().setPendingHotkeyCaptureTarget(HotkeyCaptureTarget::launcher());
    state.shell().selectPage(MainPage::settings);
    MainWindow window(state);
    window.resize(MainWindow::minimumWidth, 640);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(qobject_cast<SettingsPage*>(window.page()), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.hotkeys().hotkeyCaptureTarget() == HotkeyCaptureTarget::launcher(); },
        waitMs));
    EXPECT_TRUE(state.hotkeys().isCaptureTapActive());
    // Let the focus change of the grab arrive before the key.
    QCoreApplication::processEvents();

    typeChord(static_cast<Display*>(hands.display()), {XK_Shift_L, XK_Super_L, XK_d});

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return state.settings().settingsDraft().draft.launcherHotkey
                == QStringLiteral("shift+cmd+d");
        },
        waitMs))
        << "draft holds " << state.settings().settingsDraft().draft.launcherHotkey.toStdString()
        << ", capture result kind " << int(state.hotkeys().hotkeyCaptureResult().kind);
    EXPECT_EQ(state.hotkeys().hotkeyCaptureTarget(), std::nullopt);
    EXPECT_EQ(state.config().launcherHotkey, AppConfig::defaults().launcherHotkey);
}

} // namespace
