#include "Launch/DesktopServices.h"
#include "Hotkeys/ActivityChecking.h"

#include "Settings/AppConfig.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakePlatformServices.h"
#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;

namespace {

// The desktop's services over a data directory of their own and fake desktop facilities.
struct DesktopServicesRig {
    AppServices make()
    {
        const DesktopLaunch::Services run{
            logger, store, nullptr, nullptr, &platform, ProviderOrigins::publicHosts()};
        return DesktopServices::make(run, alerts, workspace);
    }

    QTemporaryDir dir;
    std::shared_ptr<AppLogger> logger = std::make_shared<AppLogger>(dir.path());
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>(
        dir.path(), std::make_shared<NiceMock<MockRecordingAudioWriting>>(), logger);
    FakePlatformServices platform;
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::shared_ptr<WorkspaceOpening> workspace
        = std::make_shared<NiceMock<MockWorkspaceOpening>>();
};

} // namespace

TEST(DesktopServices, FillEveryFieldWithTheLaunchsOwnDialogsAndFacilities)
{
    DesktopServicesRig rig;
    const AppServices services = rig.make();
    EXPECT_NO_THROW(services.requireComplete());
    // The launch's seams reach the state: a launch under test shows no real dialog.
    EXPECT_EQ(services.alerts, rig.alerts);
    EXPECT_EQ(services.workspace, rig.workspace);
    EXPECT_EQ(services.platform, &rig.platform);
    EXPECT_EQ(services.store, rig.store);
    EXPECT_EQ(services.logger, rig.logger);
}

TEST(DesktopServices, WhileTheKeyboardIsGrabbedTheInputFocusDecidesWhetherTheProgramIsActive)
{
    DesktopServicesRig rig;
    const AppServices services = rig.make();
    for (const bool focusOurs : {true, false}) {
        rig.platform.hotkeys.inputFocusOurs = focusOurs;
        EXPECT_EQ(services.activity->isApplicationActive(true), focusOurs);
    }
}
