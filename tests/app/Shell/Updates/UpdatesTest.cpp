#include "Shell/Updates/Updates.h"

#include "Launch/Updater.h"
#include "Net/QtHttpSession.h"
#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateCheckError.h"
#include "Shell/Updates/UpdateCheckPresentation.h"

#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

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

QByteArray feedWith(const QString& version)
{
    const QByteArray v = version.toUtf8();
    return R"(<?xml version="1.0"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><item><enclosure url="https://example.com/v.tar.gz" sparkle:version=")"
        + v + R"(" sparkle:shortVersionString=")" + v + R"("/></item></channel></rss>)";
}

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

// The updater's callbacks fed to the state as the launch feeds them, against a feed on this
// machine: what the user finally reads.
TEST(UpdatesWithUpdater, ALocalFeedEndsInTheStateTheUserSees)
{
    const QString running = ReleaseNotesVersionPolicy::currentVersionOfApplication();
    struct Case {
        const char* name;
        std::optional<QByteArray> feed; // none: nobody listens
        UpdateCheckState::Kind expected;
        QString lineContains;
    };
    const Case cases[] = {
        {"newer", feedWith("99.0.0"), UpdateCheckState::Kind::updateAvailable,
            "新しいバージョン 99.0.0 があります"},
        {"same", feedWith(running), UpdateCheckState::Kind::upToDate, "自動で"},
        {"closed port", std::nullopt, UpdateCheckState::Kind::failed,
            "インターネットに接続できませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        QUrl feed = server.url("/appcast.xml");
        if (c.feed)
            server.enqueue(ScriptedReply{200, {}, *c.feed});
        else
            feed.setPort(LocalHttpServer::closedPort());
        Updates updates;
        Updater updater(std::make_shared<QtHttpSession>(), running, feed);
        bool finished = false;
        const auto apply = [&updates](const UpdateCheckEvent& event) {
            updates.reduceUpdateCheck(event, QDateTime::currentDateTime());
        };
        updater.onFoundUpdate
            = [&](const QString& version) { apply(UpdateCheckEvent::foundUpdate(version)); };
        updater.onNoUpdate = [&] { apply(UpdateCheckEvent::noUpdate()); };
        updater.onAborted = [&](const std::exception_ptr& error) {
            apply(UpdateCheckEvent::aborted(
                UpdateCheckError::classify(error, UpdaterError::noUpdateCode)));
        };
        updater.onCycleFinished = [&] {
            apply(UpdateCheckEvent::cycleFinished());
            finished = true;
        };
        // The automatic check at start.
        updater.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000));
        const UpdateCheckState state = updates.updateCheck();
        EXPECT_EQ(state.kind, c.expected);
        const std::optional<QString> line
            = UpdateCheckPresentation::text(state, QDateTime::currentDateTime(), QCalendar(),
                QLocale::system(), QTimeZone::systemTimeZone());
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->contains(c.lineContains)) << line->toStdString();
        if (c.expected == UpdateCheckState::Kind::upToDate) {
            EXPECT_EQ(state.version, running);
        }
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
// content and a resting phase.
TEST(UpdatesAlone, OpeningTheBannerStartsACheckOnlyWhenItTakesClicks)
{
    const AppPhase done = AppPhase::done(9);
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
        updates.reduceUpdateCheck(UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0")), t0);
        QSignalSpy requested(&updates, &Updates::updateCheckRequested);
        updates.openUpdateBanner(c.phase, c.failureShown, t0.addSecs(5));
        EXPECT_EQ(requested.count(), c.opens ? 1 : 0);
        EXPECT_EQ(updates.updateCheck().isChecking(), c.opens);
        if (c.opens) {
            EXPECT_EQ(updates.updateCheck(), UpdateCheckState::checking(t0.addSecs(5), true));
        }
    }
}
