#include "Shell/Permissions.h"

#include "Hotkeys/Hotkeys.h"
#include "State/AppState.h"

#include "fakes/FakePlatformServices.h"
#include "fakes/FakeScreenCapturePermission.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone over a keystroke backend and a screen-capture permission of its own; the
// state gives the hotkeys, with fn alone registered for dictation, whose monitor it restarts.
class PermissionsAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet(
            AppStateRig::configWith([](AppConfig& c) { c.hotkey = QStringLiteral("fn"); }));
        state->start();
        permissions = std::make_unique<Permissions>(
            state->hotkeys(), keys, screenCapture, std::make_shared<FakeDesktopSettingsPanels>());
    }

    AppStateRig rig;
    AppState* state = nullptr;
    FakePlatformServices::Keys keys;
    std::shared_ptr<FakeScreenCapturePermission> screenCapture
        = std::make_shared<FakeScreenCapturePermission>();
    std::unique_ptr<Permissions> permissions;
};

TEST_F(PermissionsAlone, OnlyAChangedKeystrokePermissionIsPublishedAndRestartsTheFnMonitor)
{
    screenCapture->allowed = false;
    ASSERT_TRUE(rig.fnMonitor->running);
    const int starts = rig.fnMonitor->starts;
    QSignalSpy trusted(permissions.get(), &Permissions::isAccessibilityTrustedChanged);
    QSignalSpy capture(permissions.get(), &Permissions::isScreenCaptureAllowedChanged);

    permissions->refreshAccessibilityPermissionStatus();
    EXPECT_TRUE(permissions->isAccessibilityTrusted());
    EXPECT_FALSE(permissions->isScreenCaptureAllowed());
    EXPECT_EQ(trusted.size(), 1);
    EXPECT_EQ(capture.size(), 0);
    EXPECT_EQ(rig.fnMonitor->starts, starts + 1);

    permissions->refreshAccessibilityPermissionStatus();
    screenCapture->allowed = true;
    permissions->refreshAccessibilityPermissionStatus();
    EXPECT_EQ(trusted.size(), 1);
    EXPECT_EQ(capture.size(), 1);
    EXPECT_TRUE(permissions->isScreenCaptureAllowed());
    EXPECT_EQ(rig.fnMonitor->starts, starts + 1) << "no restart without a change";

    keys.available = false;
    permissions->refreshAccessibilityPermissionStatus();
    EXPECT_FALSE(permissions->isAccessibilityTrusted());
    EXPECT_EQ(trusted.size(), 2);
    EXPECT_EQ(rig.fnMonitor->starts, starts + 2);
}

} // namespace
