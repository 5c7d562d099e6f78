#include "Launch/Updater.h"

#include "Net/QtHttpSession.h"
#include "Shell/Updates/UpdateCheckError.h"

#include "support/LocalHttpServer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QByteArray feedWith(const QByteArray& version, const QByteArray& link = {})
{
    return R"(<?xml version="1.0"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><item>)"
        + (link.isEmpty() ? QByteArray() : "<link>" + link + "</link>")
        + R"(<enclosure url="https://example.com/v.tar.gz" sparkle:version=")" + version
        + R"(" sparkle:shortVersionString=")" + version + R"("/></item></channel></rss>)";
}

// Every callback of one updater, in order.
struct Outcomes {
    explicit Outcomes(Updater& updater)
    {
        QObject::connect(
            &updater, &Updater::foundUpdate, [this](const QString& version, const QUrl& page) {
                events << "found " + version
                        + (page.isEmpty() ? QString() : " at " + page.toString());
            });
        QObject::connect(&updater, &Updater::noUpdate, [this] { events << "none"; });
        QObject::connect(&updater, &Updater::aborted, [this](const std::exception_ptr& error) {
            const UpdateCheckError classified
                = UpdateCheckError::classify(error, UpdaterError::noUpdateCode);
            events << (classified.kind == UpdateCheckError::Kind::network
                    ? QString("network")
                    : "other " + classified.text);
        });
        QObject::connect(&updater, &Updater::cycleFinished, [this] { events << "finished"; });
    }
    bool waitForCycle() const
    {
        return QTest::qWaitFor([this] { return events.contains("finished"); }, 20000);
    }
    QStringList events;
};

} // namespace

TEST(Updater, ReportsWhatTheLocalFeedHolds)
{
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply; // none: nobody listens
        QStringList expected;
    };
    const Case cases[] = {
        {"newer", ScriptedReply{200, {}, feedWith("1.2.3")}, {"found 1.2.3", "finished"}},
        {"newer with its page",
            ScriptedReply{200, {}, feedWith("1.2.3", "https://example.com/releases/1.2.3")},
            {"found 1.2.3 at https://example.com/releases/1.2.3", "finished"}},
        {"newer with a file for a page",
            ScriptedReply{200, {}, feedWith("1.2.3", "file:///usr/bin/xterm")},
            {"found 1.2.3", "finished"}},
        {"same", ScriptedReply{200, {}, feedWith("1.0.0")}, {"none", "finished"}},
        {"older", ScriptedReply{200, {}, feedWith("0.9")}, {"none", "finished"}},
        {"closed port", std::nullopt, {"network", "finished"}},
        {"server error", ScriptedReply{500, {}, "down"},
            {"other アップデート情報を取得できませんでした（HTTP 500）", "finished"}},
    };
    for (const Case& c : cases) {
        LocalHttpServer server;
        QUrl feed = server.url("/appcast.xml");
        if (c.reply)
            server.enqueue(*c.reply);
        else
            feed.setPort(LocalHttpServer::closedPort());
        Updater updater(std::make_shared<QtHttpSession>(), "1.0.0", feed);
        Outcomes outcomes(updater);
        QSignalSpy canCheck(&updater, &Updater::canCheckForUpdatesChanged);
        updater.start();
        ASSERT_TRUE(outcomes.waitForCycle()) << c.name;
        EXPECT_EQ(outcomes.events, c.expected) << c.name;
        // Reported at once, false while checking, true again after.
        ASSERT_EQ(canCheck.size(), 3) << c.name;
        EXPECT_EQ(canCheck[0][0].toBool(), true);
        EXPECT_EQ(canCheck[1][0].toBool(), false);
        EXPECT_EQ(canCheck[2][0].toBool(), true);
        EXPECT_TRUE(updater.canCheckForUpdates());
    }
}

TEST(Updater, OneCheckAtATime)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply{200, {}, feedWith("2.0")});
    Updater updater(std::make_shared<QtHttpSession>(), "1.0", server.url("/feed"));
    Outcomes outcomes(updater);
    updater.checkForUpdates();
    EXPECT_FALSE(updater.canCheckForUpdates());
    updater.checkForUpdates();
    ASSERT_TRUE(outcomes.waitForCycle());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(outcomes.events, (QStringList{"found 2.0", "finished"}));
}

TEST(Updater, WithoutAFeedNothingIsChecked)
{
    Updater updater(std::make_shared<QtHttpSession>(), "1.0", std::nullopt);
    QSignalSpy canCheck(&updater, &Updater::canCheckForUpdatesChanged);
    updater.start();
    ASSERT_EQ(canCheck.size(), 1);
    EXPECT_FALSE(canCheck[0][0].toBool());
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_FALSE(updater.hasFeed());
    EXPECT_FALSE(Updater(std::make_shared<QtHttpSession>(), "1.0", QUrl("http://example.com/feed"))
                     .hasFeed());
}

TEST(Updater, OnlyHttpsFeedsOrTheLocalHost)
{
    struct Case {
        const char* url;
        bool allowed;
        // As the settings' feed: why it is refused.
        std::optional<AddressRefusal> refusal;
    };
    const Case cases[] = {
        {"https://updates.example.com/appcast.xml", true, {}},
        {"http://127.0.0.1:8080/appcast.xml", true, {}},
        {"http://updates.example.com/appcast.xml", false, AddressRefusal::plainHttp},
        {"http://localhost/appcast.xml", false, AddressRefusal::plainHttp},
        {"https://user:pw@updates.example.com/appcast.xml", false, AddressRefusal::credentials},
        {"file:///tmp/appcast.xml", false, AddressRefusal::otherScheme},
        {"ftp://updates.example.com/appcast.xml", false, AddressRefusal::otherScheme},
        {"updates.example.com/appcast.xml", false, AddressRefusal::otherScheme},
        {"", false, {}},
    };
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Updater::isAllowedFeed(QUrl(c.url)), c.allowed);
        settings.setValue(Updater::feedSettingsKey(), QString::fromUtf8(c.url));
        EXPECT_EQ(Updater::feedRefusal(settings), c.refusal);
    }

    settings.remove(Updater::feedSettingsKey());
    EXPECT_EQ(Updater::feedFromSettings(settings), std::nullopt);
    EXPECT_EQ(Updater::feedRefusal(settings), std::nullopt);
    settings.setValue(Updater::feedSettingsKey(), "http://example.com/feed");
    EXPECT_EQ(Updater::feedFromSettings(settings), std::nullopt);
    settings.setValue(Updater::feedSettingsKey(), " https://example.com/feed ");
    EXPECT_EQ(Updater::feedFromSettings(settings), QUrl("https://example.com/feed"));
    EXPECT_EQ(Updater::feedRefusal(settings), std::nullopt);
}
