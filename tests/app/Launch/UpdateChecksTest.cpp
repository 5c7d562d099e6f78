#include "Launch/UpdateChecks.h"
#include "Launch/UpdateGuide.h"

#include "Net/QtHttpSession.h"
#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateCheckPresentation.h"
#include "Shell/Updates/Updates.h"
#include "Storage/AppLogger.h"

#include "fakes/ScriptedAlerts.h"
#include "support/LocalHttpServer.h"
#include "support/Mocks.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

QByteArray feedWith(const QString& version, const QByteArray& link = {})
{
    const QByteArray v = version.toUtf8();
    return R"(<?xml version="1.0"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><item>)"
        + (link.isEmpty() ? QByteArray() : "<link>" + link + "</link>")
        + R"(<enclosure url="https://example.com/v.tar.gz" sparkle:version=")" + v
        + R"(" sparkle:shortVersionString=")" + v + R"("/></item></channel></rss>)";
}

// The user settings of every start of one test: one file, as on a real machine.
class UpdateChecksTest : public ::testing::Test {
protected:
    std::shared_ptr<QSettings> settings() const
    {
        return std::make_shared<QSettings>(m_dir.filePath("Vocapel.conf"), QSettings::IniFormat);
    }

    // One start of the program as far as updates go: a state's update check, the updater
    // over `feed` (none: no feed set) and the user's alerts and browser. Waits for the
    // check the start makes when there is a feed.
    struct Start {
        Updates updates;
        std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
        std::shared_ptr<NiceMock<MockWorkspaceOpening>> workspace
            = std::make_shared<NiceMock<MockWorkspaceOpening>>();
        std::unique_ptr<UpdateChecks> checks;
    };

    std::unique_ptr<Start> start(const std::optional<QUrl>& feed)
    {
        std::unique_ptr<Start> run = startWith(feed ? feed->toString() : QString());
        if (feed)
            EXPECT_TRUE(waitForAnswer(*run));
        return run;
    }

    // A start whose settings hold `feed` as written (empty: none), without waiting.
    std::unique_ptr<Start> startWith(const QString& feed)
    {
        auto run = std::make_unique<Start>();
        const std::shared_ptr<QSettings> defaults = settings();
        if (feed.isEmpty())
            defaults->remove(QStringLiteral("updateFeedURL"));
        else
            defaults->setValue(QStringLiteral("updateFeedURL"), feed);
        run->checks = std::make_unique<UpdateChecks>(run->updates,
            UpdateChecks::Services{
                std::make_shared<QtHttpSession>(), run->alerts, run->workspace, defaults, logger});
        run->checks->start();
        return run;
    }

    // The log's lines without their time stamps ("yyyy-MM-dd HH:mm:ss ").
    QStringList logLines() const
    {
        QStringList lines;
        for (const QString& line : logger->tail(100).split(u'\n', Qt::SkipEmptyParts))
            lines.append(line.mid(20));
        return lines;
    }

    // Until the running check has its answer.
    static bool waitForAnswer(const Start& run)
    {
        return QTest::qWaitFor(
            [&] {
                return !run.updates.updateCheck().isChecking() && run.checks->canCheckForUpdates();
            },
            20000);
    }

    LocalHttpServer server;

private:
    QTemporaryDir m_dir;

protected:
    std::shared_ptr<AppLogger> logger = std::make_shared<AppLogger>(m_dir.path());
};

} // namespace

// Without a feed nothing is checked: the menu item stays greyed, and a request (the menu,
// the page) leaves the state as it was instead of a check that could only time out.
TEST_F(UpdateChecksTest, WithoutAFeedNothingIsCheckedOrShownAsChecking)
{
    const std::unique_ptr<Start> run = start(std::nullopt);
    EXPECT_FALSE(run->updates.hasUpdateFeed());
    EXPECT_FALSE(run->checks->canCheckForUpdates());
    run->checks->checkForUpdates();
    run->updates.requestUpdateCheck();
    EXPECT_EQ(run->updates.updateCheck(), UpdateCheckState::idle());
    EXPECT_TRUE(run->alerts->requests.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

// A feed address the program refuses is not checked, and the user is told why rather than
// that nothing is set up: the state carries the reason and the settings file it was read
// from, and the log says so with the address's scheme and host only (its query may hold a
// token).
TEST_F(UpdateChecksTest, ARefusedFeedIsNotCheckedAndItsReasonIsToldAndLogged)
{
    struct Case {
        const char* feed;
        AddressRefusal refusal;
        const char* logLine;
    };
    const Case cases[] = {
        {"http://updates.example.com/appcast.xml?token=s3cret", AddressRefusal::plainHttp,
            "update: feed address refused (http is allowed only to 127.0.0.1): "
            "scheme=http host=updates.example.com"},
        {"ftp://updates.example.com/appcast.xml", AddressRefusal::otherScheme,
            "update: feed address refused (not an https address): "
            "scheme=ftp host=updates.example.com"},
        {"file:///home/user/appcast.xml", AddressRefusal::otherScheme,
            "update: feed address refused (not an https address): scheme=file host="},
        {"https://user:s3cret@updates.example.com/appcast.xml", AddressRefusal::credentials,
            "update: feed address refused (it carries a user name or password): "
            "scheme=https host=updates.example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        QFile::remove(logger->path());
        const std::unique_ptr<Start> run = startWith(QString::fromUtf8(c.feed));
        EXPECT_FALSE(run->updates.hasUpdateFeed());
        EXPECT_EQ(run->updates.updateFeedRefusal(), c.refusal);
        EXPECT_EQ(run->updates.userSettingsFile(), settings()->fileName());
        EXPECT_FALSE(run->checks->canCheckForUpdates());
        EXPECT_EQ(logLines(), QStringList{QString::fromUtf8(c.logLine)});
        EXPECT_FALSE(logger->tail(100).contains(QStringLiteral("s3cret")));
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // No address at all is no refusal, and nothing to log.
    QFile::remove(logger->path());
    const std::unique_ptr<Start> none = startWith(QString());
    EXPECT_EQ(none->updates.updateFeedRefusal(), std::nullopt);
    EXPECT_EQ(none->updates.userSettingsFile(), settings()->fileName());
    EXPECT_TRUE(logLines().isEmpty());
}

// The feed's answers as the user finally reads them.
TEST_F(UpdateChecksTest, ALocalFeedEndsInTheStateTheUserSees)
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
        LocalHttpServer feedServer;
        QUrl feed = feedServer.url("/appcast.xml");
        if (c.feed)
            feedServer.enqueue(ScriptedReply{200, {}, *c.feed});
        else
            feed.setPort(LocalHttpServer::closedPort());
        const std::unique_ptr<Start> run = start(feed);
        EXPECT_TRUE(run->updates.hasUpdateFeed());
        const UpdateCheckState state = run->updates.updateCheck();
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

// A newer release leads the user to its page: the alert at start offers to open the
// feed item's link, and its first button opens it in the browser.
TEST_F(UpdateChecksTest, TheAlertAtStartOpensTheReleasesPage)
{
    const QUrl page("https://example.com/releases/99.0.0");
    server.enqueue(ScriptedReply{200, {}, feedWith("99.0.0", page.toEncoded())});
    const std::unique_ptr<Start> run = start(server.url("/appcast.xml"));

    EXPECT_EQ(run->updates.updateCheck().releasePage, page);
    ASSERT_EQ(run->alerts->requests.size(), 1);
    EXPECT_EQ(run->alerts->requests[0], UpdateGuide::alert("99.0.0", page));
    EXPECT_EQ(run->alerts->requests[0].buttons,
        (QStringList{QStringLiteral("配布ページを開く"), QStringLiteral("閉じる")}));
    EXPECT_CALL(*run->workspace, open(page)).WillOnce(Return(true));
    run->alerts->responses = {AlertResponse{0, {}}};
    ASSERT_TRUE(run->alerts->answerNext());
    EXPECT_EQ(run->alerts->requests.size(), 1) << "no notice after the browser took it";
}

// A release whose link the program refuses (a script, a file) is announced as such: its link
// is no web address and was not opened; nothing is offered to open, and the log says so.
TEST_F(UpdateChecksTest, ARefusedLinkIsAnnouncedAsNotOpened)
{
    server.enqueue(ScriptedReply{200, {}, feedWith("99.0.0", "javascript:alert(1)")});
    const std::unique_ptr<Start> run = start(server.url("/appcast.xml"));

    EXPECT_EQ(run->updates.updateCheck().releasePage, QUrl());
    EXPECT_EQ(run->updates.updateCheck().releasePageRefusal, AddressRefusal::otherScheme);
    ASSERT_EQ(run->alerts->requests.size(), 1);
    EXPECT_EQ(run->alerts->requests[0].informativeText,
        QStringLiteral("アップデート情報の配布ページのリンクはウェブのアドレスではないため、"
                       "開きませんでした。このボカペルを入手したところから新しいバージョンを"
                       "入手してください。"));
    EXPECT_EQ(run->alerts->requests[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_CALL(*run->workspace, open(::testing::_)).Times(0);
    run->alerts->answerAll();
    EXPECT_TRUE(logLines().contains(
        QStringLiteral("update: release page link refused (not an https address)")));

    // The page's guidance says the same.
    run->updates.showUpdateGuidance();
    ASSERT_EQ(run->alerts->requests.size(), 2);
    EXPECT_EQ(run->alerts->requests[1], run->alerts->requests[0]);
}

// The version the user was told about at one start is not announced again at the next;
// the state (so the page and the banner) still shows it, and its guidance still opens the
// page. A check the user starts, or a still newer version, brings the alert back.
TEST_F(UpdateChecksTest, AVersionIsAnnouncedAtOneStartOnly)
{
    const QByteArray page = "https://example.com/releases/99.0.0";
    server.enqueue(ScriptedReply{200, {}, feedWith("99.0.0", page)});
    std::unique_ptr<Start> first = start(server.url("/appcast.xml"));
    ASSERT_EQ(first->alerts->requests.size(), 1);
    first->alerts->answerAll();
    first.reset();

    server.enqueue(ScriptedReply{200, {}, feedWith("99.0.0", page)});
    const std::unique_ptr<Start> second = start(server.url("/appcast.xml"));
    EXPECT_TRUE(second->alerts->requests.isEmpty()) << "told at the first start already";
    EXPECT_EQ(second->updates.updateCheck().kind, UpdateCheckState::Kind::updateAvailable);
    EXPECT_EQ(second->updates.updateCheck().version, QStringLiteral("99.0.0"));

    // The page's "更新の案内を表示" (and the banner's click) still lead to the page.
    second->updates.showUpdateGuidance();
    ASSERT_EQ(second->alerts->requests.size(), 1);
    EXPECT_EQ(second->alerts->requests[0], UpdateGuide::alert("99.0.0", QUrl(page)));
    second->alerts->answerAll();

    // Asked for by the user, the same answer shows the alert again.
    server.enqueue(ScriptedReply{200, {}, feedWith("99.0.0", page)});
    second->checks->checkForUpdates();
    EXPECT_TRUE(second->updates.updateCheck().isChecking());
    ASSERT_TRUE(waitForAnswer(*second));
    EXPECT_EQ(second->alerts->requests.size(), 2);
    second->alerts->answerAll();

    // A later version is news again.
    server.enqueue(ScriptedReply{200, {}, feedWith("99.1.0", page)});
    const std::unique_ptr<Start> third = start(server.url("/appcast.xml"));
    ASSERT_EQ(third->alerts->requests.size(), 1);
    EXPECT_TRUE(third->alerts->requests[0].messageText.contains("99.1.0"));
    EXPECT_EQ(settings()->value(UpdateGuide::announcedVersionSettingsKey()).toString(),
        QStringLiteral("99.1.0"));
}
