#include "Shell/Updates/Updates.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateCheckError.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QDateTime t0(QDate(2026, 3, 4), QTime(9, 5), QTimeZone::utc());

// Sets the application's version for one test and puts the old one back.
class ApplicationVersion {
public:
    explicit ApplicationVersion(const QString& version)
        : m_saved(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    ~ApplicationVersion() { QCoreApplication::setApplicationVersion(m_saved); }

private:
    QString m_saved;
};

} // namespace

// Only a state that differs is published: the banner and the page redraw for real changes.
// No event of a check touches the version whose banner the user closed.
TEST(UpdatesAlone, AnEqualResultIsNotPublished)
{
    Updates updates;
    QSignalSpy changed(&updates, &Updates::updateCheckChanged);
    QSignalSpy dismissed(&updates, &Updates::dismissedUpdateBannerVersionChanged);
    struct Step {
        const char* name;
        UpdateCheckEvent event;
        QDateTime now;
        bool publishes;
    };
    const Step steps[] = {
        {"a tick while idle", UpdateCheckEvent::tick(t0), t0, false},
        {"an unanswered cycle's end while idle", UpdateCheckEvent::cycleFinished(), t0, false},
        {"the user asks", UpdateCheckEvent::userRequested(), t0, true},
        {"a tick inside the window", UpdateCheckEvent::tick(t0.addSecs(5)), t0.addSecs(5), false},
        {"nothing newer", UpdateCheckEvent::noUpdate(), t0.addSecs(6), true},
        {"the updater's no-update error after it",
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()), t0.addSecs(7), false},
        {"the cycle ends", UpdateCheckEvent::cycleFinished(), t0.addSecs(7), false},
        {"an update found", UpdateCheckEvent::foundUpdate("9.9.9"), t0.addSecs(60), true},
        {"the same answer at the same moment", UpdateCheckEvent::foundUpdate("9.9.9"),
            t0.addSecs(60), false},
        {"the same answer later", UpdateCheckEvent::foundUpdate("9.9.9"), t0.addSecs(61), true},
    };
    for (const Step& step : steps) {
        const qsizetype before = changed.size();
        updates.reduceUpdateCheck(step.event, step.now);
        EXPECT_EQ(changed.size() - before, step.publishes ? 1 : 0) << step.name;
    }
    EXPECT_EQ(updates.updateCheck(), UpdateCheckState::updateAvailable("9.9.9", t0.addSecs(61)));
    EXPECT_EQ(dismissed.size(), 0);
    EXPECT_EQ(updates.dismissedUpdateBannerVersion(), std::nullopt);
}

TEST(UpdatesAlone, UpToDateNamesTheRunningVersion)
{
    struct Case {
        const char* applicationVersion;
        const char* expected;
    };
    const Case cases[] = {{"2.3.4", "2.3.4"}, {"", "1.8.13"}};
    for (const Case& c : cases) {
        const ApplicationVersion version(c.applicationVersion);
        Updates updates;
        updates.reduceUpdateCheck(UpdateCheckEvent::noUpdate(), t0);
        EXPECT_EQ(updates.updateCheck(), UpdateCheckState::upToDate(c.expected, t0, false))
            << c.applicationVersion;
    }
}

// The close mark names only an available version; in any other state it changes nothing.
TEST(UpdatesAlone, OnlyAnAvailableVersionCanBeDismissed)
{
    Updates updates;
    QSignalSpy dismissed(&updates, &Updates::dismissedUpdateBannerVersionChanged);
    updates.dismissUpdateBanner();
    updates.reduceUpdateCheck(UpdateCheckEvent::userRequested(), t0);
    updates.dismissUpdateBanner();
    updates.reduceUpdateCheck(UpdateCheckEvent::noUpdate(), t0);
    updates.dismissUpdateBanner();
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(updates.dismissedUpdateBannerVersion(), std::nullopt);

    updates.reduceUpdateCheck(UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0")), t0);
    updates.dismissUpdateBanner();
    EXPECT_EQ(updates.dismissedUpdateBannerVersion(), QStringLiteral("1.9.0"));
}

// Opening works only from the banner the user can click: with the bar shown, no failure
// content and a resting phase. It asks for the guidance to the version; it starts no check.
TEST(UpdatesAlone, OpeningTheBannerAsksForTheGuidanceOnlyWhenItTakesClicks)
{
    const AppPhase done = AppPhase::done(9);
    const QUrl page(QStringLiteral("https://example.com/releases/1.9.0"));
    struct Case {
        const char* name;
        AppPhase phase;
        bool failureShown;
        bool opens;
    };
    const Case cases[] = {
        {"result shown", done, false, true},
        {"recording", AppPhase::recording(RecordingMode::dictate(), 1), false, false},
        {"bar hidden", AppPhase::idle(), false, false},
        {"failure content", done, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Updates updates;
        updates.reduceUpdateCheck(UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0"), page), t0);
        const UpdateCheckState before = updates.updateCheck();
        QSignalSpy guidance(&updates, &Updates::updateGuidanceRequested);
        QSignalSpy checks(&updates, &Updates::updateCheckRequested);
        updates.openUpdateBanner(c.phase, c.failureShown);
        ASSERT_EQ(guidance.count(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(guidance[0][0].toString(), QStringLiteral("1.9.0"));
            EXPECT_EQ(guidance[0][1].toUrl(), page);
        }
        EXPECT_EQ(checks.count(), 0);
        EXPECT_EQ(updates.updateCheck(), before);
    }
}

// The update page's "更新の案内を表示" asks for the guidance to the available version only.
TEST(UpdatesAlone, TheGuidanceNamesOnlyAnAvailableVersion)
{
    Updates updates;
    QSignalSpy guidance(&updates, &Updates::updateGuidanceRequested);
    updates.showUpdateGuidance();
    updates.reduceUpdateCheck(UpdateCheckEvent::noUpdate(), t0);
    updates.showUpdateGuidance();
    EXPECT_EQ(guidance.count(), 0);
    updates.reduceUpdateCheck(UpdateCheckEvent::foundUpdate(QStringLiteral("2.0.0")), t0);
    updates.showUpdateGuidance();
    ASSERT_EQ(guidance.count(), 1);
    EXPECT_EQ(guidance[0][0].toString(), QStringLiteral("2.0.0"));
    EXPECT_TRUE(guidance[0][1].toUrl().isEmpty());
}

TEST(UpdatesAlone, NoFeedUntilTheUpdaterSaysSo)
{
    Updates updates;
    EXPECT_FALSE(updates.hasUpdateFeed());
    QSignalSpy changed(&updates, &Updates::hasUpdateFeedChanged);
    updates.updaterStarted(true);
    EXPECT_TRUE(updates.hasUpdateFeed());
    updates.updaterStarted(true);
    EXPECT_EQ(changed.count(), 1);
}

// Until the launch names the settings file its updater read, the program's default file is
// the one to name; a refused feed is published with its reason until a feed is checked.
TEST(UpdatesAlone, TheFeedsRefusalAndTheSettingsFileComeFromTheUpdater)
{
    Updates updates;
    EXPECT_EQ(updates.userSettingsFile(), QSettings().fileName());
    EXPECT_EQ(updates.updateFeedRefusal(), std::nullopt);
    updates.updaterStarted(
        false, AddressRefusal::plainHttp, QStringLiteral("/srv/config/Vocapel/Vocapel.conf"));
    EXPECT_FALSE(updates.hasUpdateFeed());
    EXPECT_EQ(updates.updateFeedRefusal(), AddressRefusal::plainHttp);
    EXPECT_EQ(updates.userSettingsFile(), QStringLiteral("/srv/config/Vocapel/Vocapel.conf"));
    updates.updaterStarted(true, AddressRefusal::plainHttp);
    EXPECT_EQ(updates.updateFeedRefusal(), std::nullopt);
    EXPECT_EQ(updates.userSettingsFile(), QStringLiteral("/srv/config/Vocapel/Vocapel.conf"));
}
