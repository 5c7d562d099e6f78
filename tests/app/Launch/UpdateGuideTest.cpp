#include "Launch/UpdateGuide.h"

#include "Launch/LaunchGuards.h"

#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

struct Guide {
    Guide()
        : defaults(std::make_shared<QSettings>(dir.filePath("Vocapel.conf"), QSettings::IniFormat))
        , guide(alerts, workspace, defaults)
    {
    }

    QTemporaryDir dir;
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::shared_ptr<NiceMock<MockWorkspaceOpening>> workspace
        = std::make_shared<NiceMock<MockWorkspaceOpening>>();
    std::shared_ptr<QSettings> defaults;
    UpdateGuide guide;
};

} // namespace

// The alert names the version and, for a page the program may open, its address and a
// button that opens it; without a link it tells where to get the version instead, and for a
// link it refused, that the link was not opened and why. Only a page it may open is offered.
TEST(UpdateGuide, TheAlertOffersOnlyAPageItMayOpen)
{
    const QString withPage = QStringLiteral("配布ページから入手してください:\n");
    const QString withoutPage = QStringLiteral(
        "アップデート情報に配布ページが示されていないため、このボカペルを入手したところから"
        "新しいバージョンを入手してください。");
    const QString elsewhere
        = QStringLiteral("、開きませんでした。このボカペルを入手したところから新しいバージョンを"
                         "入手してください。");
    const QString notWeb
        = QStringLiteral("アップデート情報の配布ページのリンクはウェブのアドレスではないため")
        + elsewhere;
    const QString plainHttp = QStringLiteral("アップデート情報の配布ページのリンクは暗号化されて"
                                             "いない http のアドレスのため")
        + elsewhere;
    const QString credentials
        = QStringLiteral("アップデート情報の配布ページのリンクはユーザー名やパスワードを含むため")
        + elsewhere;
    struct Case {
        const char* page;
        bool offered;
        QString text; // when not offered
    };
    const Case cases[] = {
        {"https://example.com/releases/1.9.0", true, {}},
        {"http://127.0.0.1:8080/releases/1.9.0", true, {}},
        {"", false, withoutPage},
        {"http://example.com/releases/1.9.0", false, plainHttp},
        {"https://user:pw@example.com/releases/1.9.0", false, credentials},
        {"file:///usr/bin/xterm", false, notWeb},
        {"javascript:alert(1)", false, notWeb},
        {"vocapel-helper:run", false, notWeb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QUrl page(QString::fromUtf8(c.page));
        const AlertRequest alert = UpdateGuide::alert(QStringLiteral("1.9.0"), page);
        EXPECT_EQ(alert.messageText, QStringLiteral("新しいバージョン 1.9.0 が公開されています"));
        EXPECT_EQ(alert.style, AlertRequest::Style::informational);
        if (c.offered) {
            EXPECT_EQ(alert.informativeText, withPage + page.toString());
            EXPECT_EQ(alert.buttons,
                (QStringList{QStringLiteral("配布ページを開く"), QStringLiteral("閉じる")}));
        } else {
            EXPECT_EQ(alert.informativeText, c.text);
            EXPECT_EQ(alert.buttons, QStringList{QStringLiteral("OK")});
        }
        // The feed's reader hands a refused link over as no page and the reason.
        if (const std::optional<AddressRefusal> refusal = Appcast::addressRefusal(page);
            refusal && !page.isEmpty()) {
            EXPECT_EQ(UpdateGuide::alert(QStringLiteral("1.9.0"), QUrl(), refusal), alert);
        }

        // Whatever the answer, only an offered page is ever opened.
        Guide run;
        EXPECT_CALL(*run.workspace, open(_)).Times(c.offered ? 1 : 0).WillRepeatedly(Return(true));
        ASSERT_TRUE(run.guide.offer(QStringLiteral("1.9.0"), page));
        run.alerts->responses = {AlertResponse{0, {}}};
        run.alerts->answerAll();
        EXPECT_EQ(run.alerts->requests.size(), 1);
    }
}

// No browser took the page: the user gets its address to open by hand, as elsewhere.
TEST(UpdateGuide, WithoutABrowserTheAddressIsShown)
{
    const QUrl page("https://example.com/releases/1.9.0");
    Guide run;
    EXPECT_CALL(*run.workspace, open(page)).WillOnce(Return(false));
    run.guide.offer(QStringLiteral("1.9.0"), page);
    run.alerts->responses = {AlertResponse{0, {}}};
    ASSERT_TRUE(run.alerts->answerNext());
    ASSERT_EQ(run.alerts->requests.size(), 2);
    const AlertRequest& notice = run.alerts->requests[1];
    EXPECT_EQ(notice.style, AlertRequest::Style::warning);
    EXPECT_EQ(notice.informativeText, LaunchGuards::browserDidNotOpenNotice(page));
    EXPECT_TRUE(notice.informativeText.endsWith(page.toString()));
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("OK")});
}

// "閉じる", Esc or the close button open nothing; while one alert is open, another request
// (the banner clicked again) adds none on top of it.
TEST(UpdateGuide, OneAlertAtATimeAndOnlyItsFirstButtonOpens)
{
    const QUrl page("https://example.com/releases/1.9.0");
    Guide run;
    EXPECT_CALL(*run.workspace, open(_)).Times(0);
    EXPECT_TRUE(run.guide.offer(QStringLiteral("1.9.0"), page));
    EXPECT_FALSE(run.guide.offer(QStringLiteral("1.9.0"), page));
    EXPECT_EQ(run.alerts->openCount(), 1);
    run.alerts->responses = {AlertResponse{1, {}}};
    run.alerts->answerAll();
    EXPECT_TRUE(run.guide.offer(QStringLiteral("1.9.0"), page));
    run.alerts->responses = {AlertResponse{-1, {}}};
    run.alerts->answerAll();
    EXPECT_EQ(run.alerts->requests.size(), 2);
}

// What was announced is remembered in the settings; a request of the user's always shows.
TEST(UpdateGuide, AnnouncesWhatTheUserWasNotToldYet)
{
    Guide run;
    const QString key = UpdateGuide::announcedVersionSettingsKey();
    EXPECT_EQ(key, QStringLiteral("updateAnnouncedVersion"));
    struct Step {
        const char* name;
        const char* version;
        bool userAsked;
        bool shows;
    };
    const Step steps[] = {
        {"first news", "1.9.0", false, true},
        {"the same again", "1.9.0", false, false},
        {"asked for by the user", "1.9.0", true, true},
        {"a newer one", "2.0.0", false, true},
        {"back to the older one", "1.9.0", false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const qsizetype before = run.alerts->requests.size();
        run.guide.announce(QString::fromUtf8(step.version), QUrl(), step.userAsked);
        EXPECT_EQ(run.alerts->requests.size() - before, step.shows ? 1 : 0);
        run.alerts->answerAll();
        EXPECT_EQ(run.defaults->value(key).toString(), QString::fromUtf8(step.version));
    }
}
