#include "Shell/Shell.h"

#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakeScreen.h"
#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone over a store, a log and alerts of its own in a folder of its own. The
// state only holds the shared configuration, and its history and devices for the pages.
class ShellAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        shell = std::make_unique<Shell>(
            *state, state->history(), state->devices(), store, logger, alerts, screen);
    }

    QStringList log() const { return AppStateRig::logLinesIn(dir.path()); }

    // The configuration file cannot be replaced: a folder stands in its way.
    void breakTheStore()
    {
        QDir(dir.path()).remove(QStringLiteral("config.json"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config.json/x")));
    }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir dir;
    std::shared_ptr<AppLogger> logger = std::make_shared<AppLogger>(dir.path());
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>(
        dir.path(), std::make_shared<::testing::NiceMock<MockRecordingAudioWriting>>(), logger);
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::shared_ptr<FakeScreen> screen = [] {
        auto made = std::make_shared<FakeScreen>();
        made->size = QSizeF(800, 600);
        return made;
    }();
    std::unique_ptr<Shell> shell;
};

TEST_F(ShellAlone, ZoomSavesThroughItsStoreAndKeepsTheScaleWhenTheSaveFails)
{
    QSignalSpy applied(shell.get(), &Shell::zoomApplied);
    shell->zoomIn();
    EXPECT_DOUBLE_EQ(shell->uiScale(), 1.1);
    EXPECT_DOUBLE_EQ(store->loadConfig().uiScale, 1.1);
    EXPECT_DOUBLE_EQ(state->config().uiScale, 1.1);
    EXPECT_EQ(applied.size(), 1);
    EXPECT_DOUBLE_EQ(rig.store->loadConfig().uiScale, 1.0) << "not the state's store";

    breakTheStore();
    shell->zoomIn();

    EXPECT_DOUBLE_EQ(shell->uiScale(), 1.1);
    EXPECT_DOUBLE_EQ(state->config().uiScale, 1.1);
    EXPECT_EQ(applied.size(), 1);
    const QStringList lines = log().filter(QStringLiteral("zoom: "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("zoom: save FAILED: ")))
        << lines[0].toStdString();
}

TEST_F(ShellAlone, ANoticeWithNobodyConnectedGoesToItsAlerts)
{
    shell->showErrorNotice(QStringLiteral("保存できませんでした"));
    ASSERT_EQ(alerts->requests.size(), 1);
    EXPECT_EQ(alerts->requests[0].style, AlertRequest::Style::critical);
    EXPECT_EQ(alerts->requests[0].informativeText, QStringLiteral("保存できませんでした"));
    EXPECT_TRUE(rig.alerts->requests.isEmpty()) << "not the state's alerts";

    QSignalSpy infos(shell.get(), &Shell::infoNoticeRequested);
    shell->showInfoNotice(QStringLiteral("保存しました"));
    EXPECT_EQ(infos.size(), 1);
    EXPECT_EQ(alerts->requests.size(), 1);
    EXPECT_EQ(shell->screenSize(), QSizeF(800, 600));
}

} // namespace
