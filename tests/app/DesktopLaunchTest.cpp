#include "DesktopLaunch.h"
#include "LaunchGuards.h"

#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;

TEST(DesktopLaunchAccessibility, TheExplanationIsDueOnlyWithoutTrust)
{
    struct Case {
        const char* name;
        bool trusted;
        int button;
        int expectedAlerts;
        int expectedOpens;
    };
    const Case cases[] = {
        {"trusted", true, 0, 0, 0},
        {"untrusted, open settings", false, 0, 1, 1},
        {"untrusted, later", false, 1, 1, 0},
        {"untrusted, closed", false, -1, 1, 0},
    };
    for (const Case& c : cases) {
        DesktopLaunch launch(DesktopLaunch::Services{});
        auto alerts = std::make_shared<ScriptedAlerts>();
        alerts->responses = {AlertResponse{c.button, {}}};
        auto workspace = std::make_shared<NiceMock<MockWorkspaceOpening>>();
        EXPECT_CALL(*workspace,
            open(QUrl(
                "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")))
            .Times(c.expectedOpens);
        launch.alerts = alerts;
        launch.workspace = workspace;
        launch.isAccessibilityTrusted = [&] { return c.trusted; };
        launch.requestAccessibilityIfNeeded();
        ASSERT_EQ(alerts->requests.size(), c.expectedAlerts) << c.name;
        if (c.expectedAlerts)
            EXPECT_EQ(alerts->requests[0], LaunchGuards::accessibilityAlert()) << c.name;
        ::testing::Mock::VerifyAndClearExpectations(workspace.get());
    }
}

TEST(DesktopLaunchAccessibility, TheExplanationsTexts)
{
    const AlertRequest alert = LaunchGuards::accessibilityAlert();
    EXPECT_EQ(alert.messageText, "ボカペル");
    EXPECT_EQ(alert.buttons, (QStringList{"システム設定を開く", "後で"}));
    EXPECT_TRUE(
        alert.informativeText.startsWith("ペーストのために『アクセシビリティ』の許可が必要です。"));
    EXPECT_TRUE(alert.informativeText.contains("オンにしてください\n\nチェックを入れても"));
}

TEST(DesktopLaunchZoom, NothingHappensWithoutAStateOrAKeyMainWindow)
{
    DesktopLaunch launch(DesktopLaunch::Services{});
    for (ZoomAction action : {ZoomAction::zoomIn, ZoomAction::zoomOut, ZoomAction::actualSize})
        EXPECT_NO_FATAL_FAILURE(launch.performZoom(action));
    EXPECT_FALSE(launch.canCheckForUpdates());
    EXPECT_NO_FATAL_FAILURE(launch.checkForUpdates());
}
