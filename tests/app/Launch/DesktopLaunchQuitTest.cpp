// test-labels: x11
#include "Launch/DesktopLaunch.h"

#include "Shell/AppDelegate.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Only an upper bound: a loaded machine can take seconds to map a window.
constexpr int waitMs = 30000;

// The main window with the application menu, as the launch builds them, over a state of
// fakes; the launch's end of the event loops is counted instead.
class DesktopLaunchQuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        launch.exitEventLoops = [this] { ++exits; };
        window = launch.delegate().createMainWindow(rig.makeQuiet());
        ASSERT_NE(window, nullptr);
        auto* menuBar = new QMenuBar(window);
        launch.installApplicationMenu(*menuBar);
        window->layout()->setMenuBar(menuBar);
    }

    QAction* quitItem() const
    {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("ボカペルを終了"))
                return action;
        }
        return nullptr;
    }
    void editWithoutSaving()
    {
        rig.state().settings().setCustomPrompt(2, QStringLiteral("英語に訳してください"));
    }
    bool askedAboutUnsavedSettings() const
    {
        return rig.alerts->requests.size() == 1
            && rig.alerts->requests[0].informativeText
            == QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？");
    }

    AppStateRig rig;
    DesktopLaunch launch{DesktopLaunch::Services{}};
    QWidget* window = nullptr;
    int exits = 0;
};

TEST_F(DesktopLaunchQuit, TheWindowMenusQuitAsksAboutUnsavedSettings)
{
    QAction* quit = quitItem();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    editWithoutSaving();
    quit->trigger();
    EXPECT_TRUE(askedAboutUnsavedSettings());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(launch.isQuitRequested());

    rig.alerts->responses = {AlertResponse{1} /* 保存せずに終了 */};
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(launch.isQuitRequested());
}

TEST_F(DesktopLaunchQuit, ControlQAsksAboutUnsavedSettings)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, waitMs));

    editWithoutSaving();
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(askedAboutUnsavedSettings());
    EXPECT_EQ(exits, 0);

    rig.alerts->responses = {AlertResponse{2} /* キャンセル */};
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(rig.state().settings().settingsDraft().hasUnsavedChanges(rig.state().config()));
}

// The session's end (SIGTERM, and the logout that sends it) asks nothing.
TEST_F(DesktopLaunchQuit, TheSessionsEndAsksNothing)
{
    editWithoutSaving();
    launch.requestQuit();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(launch.isQuitRequested());
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
}

} // namespace
