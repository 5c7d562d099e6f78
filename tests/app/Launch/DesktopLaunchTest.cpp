#include "Launch/DesktopLaunch.h"
#include "Launch/LaunchGuards.h"
#include "Launch/SingleInstanceGuard.h"

#include "Storage/AppLogger.h"

#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;

// There is no setting to open here: whatever the answer, nothing is opened.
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
        {"untrusted, OK", false, 0, 1, 0},
        {"untrusted, closed", false, -1, 1, 0},
    };
    for (const Case& c : cases) {
        DesktopLaunch launch(DesktopLaunch::Services{});
        auto alerts = std::make_shared<ScriptedAlerts>();
        alerts->responses = {AlertResponse{c.button, {}}};
        auto workspace = std::make_shared<NiceMock<MockWorkspaceOpening>>();
        EXPECT_CALL(*workspace, open(::testing::_)).Times(c.expectedOpens);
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
    EXPECT_EQ(alert.buttons, (QStringList{"OK"}));
    EXPECT_TRUE(alert.informativeText.startsWith(
        "貼り付けに使うキー入力（X11 の XTEST 拡張）がこのデスクトップでは使えません。"));
    EXPECT_TRUE(alert.informativeText.contains("X11（Xorg）のセッションを選んで"));
    EXPECT_TRUE(alert.informativeText.contains("\n\nそれまでは、文字起こしの結果はクリップボード"));
    for (const char* elsewhere : {"システム設定", "アクセシビリティ", "Mac"})
        EXPECT_FALSE(alert.informativeText.contains(QString::fromUtf8(elsewhere))) << elsewhere;
}

TEST(DesktopLaunchZoom, NothingHappensWithoutAStateOrAKeyMainWindow)
{
    DesktopLaunch launch(DesktopLaunch::Services{});
    for (ZoomAction action : {ZoomAction::zoomIn, ZoomAction::zoomOut, ZoomAction::actualSize})
        EXPECT_NO_FATAL_FAILURE(launch.performZoom(action));
    EXPECT_FALSE(launch.canCheckForUpdates());
    EXPECT_NO_FATAL_FAILURE(launch.checkForUpdates());
}

namespace {

// A launch whose log goes to a folder of its own.
struct LoggedLaunch {
    LoggedLaunch()
        : logger(std::make_shared<AppLogger>(logDirectory.path()))
        , launch(DesktopLaunch::Services{logger, nullptr, nullptr, nullptr, nullptr, {}})
    {
        launch.alerts = alerts;
    }

    QString log() const
    {
        QFile file(logger->path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir logDirectory;
    std::shared_ptr<AppLogger> logger;
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    DesktopLaunch launch;
};

} // namespace

TEST(DesktopLaunchSingleInstance, AFolderThatCannotHoldTheLockEndsTheLaunchWithAnAlert)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteGroup
            | QFile::ReadGroup | QFile::ExeGroup));
    LoggedLaunch run;
    run.launch.runtimeDirectory = runtime.path();

    EXPECT_EQ(run.launch.launch(false), DesktopLaunch::Outcome::failed);

    ASSERT_EQ(run.alerts->requests.size(), 1);
    const AlertRequest& alert = run.alerts->requests[0];
    EXPECT_EQ(alert, DesktopLaunch::runtimeFolderAlert(runtime.path()));
    EXPECT_EQ(alert.messageText, "ボカペル");
    EXPECT_EQ(alert.informativeText,
        "実行時フォルダ（" + runtime.path()
            + "）を使えないため、ボカペルを起動できません。フォルダの所有者と権限を確認して"
              "ください。");
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    EXPECT_EQ(run.launch.state(), nullptr) << "nothing else was started";
    EXPECT_TRUE(run.log().contains("single instance: runtime folder " + runtime.path()
        + " unusable: writable by others (mode 0770)"))
        << run.log().toStdString();
}

TEST(DesktopLaunchSingleInstance, ACopyThatFindsTheLockHeldWithoutAnAnswerEnds)
{
    QTemporaryDir runtime;
    SingleInstanceGuard running(runtime.path());
    ASSERT_TRUE(QDir().mkdir(running.socketPath())); // so it cannot listen
    ASSERT_EQ(running.claim(), SingleInstanceGuard::Claim::primary);
    LoggedLaunch run;
    run.launch.runtimeDirectory = runtime.path();

    EXPECT_EQ(run.launch.launch(false), DesktopLaunch::Outcome::quit);

    EXPECT_TRUE(run.alerts->requests.isEmpty());
    EXPECT_EQ(run.launch.state(), nullptr) << "nothing else was started";
    EXPECT_TRUE(run.log().contains("single instance: another copy holds " + running.lockPath()))
        << run.log().toStdString();
}

// The marker names the version the update check and the update page name.
TEST(DesktopLaunchRunningMarker, NamesTheRunningVersion)
{
    const QString saved = QCoreApplication::applicationVersion();
    struct Case {
        const char* applicationVersion;
        const char* expected;
    };
    const Case cases[] = {{"2.0.1", "2.0.1"}, {"", "1.8.13"}};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Case& c : cases) {
        QCoreApplication::setApplicationVersion(c.applicationVersion);
        const RunningMarker marker = DesktopLaunch::runningMarker(now);
        EXPECT_EQ(marker.version, c.expected) << c.applicationVersion;
        EXPECT_EQ(marker.launchedAt, now);
        EXPECT_EQ(marker.pid, qint32(QCoreApplication::applicationPid()));
    }
    QCoreApplication::setApplicationVersion(saved);
}
