#include "Views/Updates/UpdatePage.h"

#include "Shell/Shell.h"
#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/MainWindow.h"

#include "support/AppStateRig.h"
#include "support/PageInMainWindow.h"
#include "support/TestClock.h"
#include "support/WidgetSnapshot.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QString statusText(const UpdatePage& page)
{
    const QWidget* row = page.statusRow();
    const MumoText* text
        = row ? row->findChild<MumoText*>(QStringLiteral("updateStatusText")) : nullptr;
    return text ? text->text() : QString();
}

UpdatePage& updatePage(QWidget& shown)
{
    auto* page = qobject_cast<UpdatePage*>(&shown);
    if (!page)
        page = shown.findChild<UpdatePage*>();
    EXPECT_NE(page, nullptr);
    return *page;
}

// Each text of the page is as tall as its wrapped lines need.
void expectTextsAsTallAsTheirLines(const QWidget& page)
{
    for (const auto* line : page.findChildren<MumoText*>()) {
        if (line->isVisible() && line->hasHeightForWidth())
            EXPECT_GE(line->height(), line->heightForWidth(line->width()))
                << line->text().toStdString();
    }
}

// The page alone at twice the text size in a narrow window, its zoom coming from its root as
// in the program's window.
std::unique_ptr<ZoomRoot> showAtTwiceTheTextSize(AppState& state)
{
    state.shell().applyZoom(2.0, false);
    auto root = std::make_unique<ZoomRoot>(
        state, [&](QWidget* parent) { return new UpdatePage(state, parent); });
    root->resize(MainWindow::minimumWidth - 170 * 2, 640);
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    return root;
}

} // namespace

// Each state of the check, as the page shows it in the main window, light and dark.
TEST(UpdatePage, EveryStateOfTheCheckInBothAppearances)
{
    // Each case starts from a new state, idle as at launch.
    std::optional<AppStateRig> rig;
    const QDateTime now = TestClock().now();
    const auto reduce = [&](const UpdateCheckEvent& event, const QDateTime& at = {}) {
        rig->state().updates().reduceUpdateCheck(event, at.isValid() ? at : now);
    };
    struct Case {
        const char* name;
        std::function<void()> reach;
        bool buttonEnabled;
        bool progress;
        bool showButton;
        const MumoColorToken* colour;
        QString contains;
    };
    const Case cases[] = {
        {"idle", [] {}, true, false, false, nullptr, QString()},
        {"checking", [&] { reduce(UpdateCheckEvent::userRequested()); }, false, true, false,
            &Color::mumoSub, QStringLiteral("確認しています…")},
        {"up-to-date", [&] { reduce(UpdateCheckEvent::noUpdate()); }, true, false, false,
            &Color::mumoSuccessGreen, QStringLiteral("自動で")},
        {"available", [&] { reduce(UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0"))); }, true,
            false, true, &Color::mumoAccentText,
            QStringLiteral("新しいバージョン 1.9.0 があります")},
        {"failed",
            [&] {
                reduce(UpdateCheckEvent::userRequested());
                reduce(UpdateCheckEvent::tick(now.addSecs(25)), now.addSecs(25));
            },
            true, false, false, &Color::mumoWarningText, QStringLiteral("⚠ ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.emplace();
        AppState& state = rig->makeQuiet();
        state.updates().updaterStarted(true);
        c.reach();
        showPageInBothAppearances(
            state, MainPage::update, QStringLiteral("update-page-") + c.name, [&](QWidget& shown) {
                UpdatePage& page = updatePage(shown);
                const auto* title = page.findChild<MumoText*>(QStringLiteral("pageTitle"));
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(title->text(), QStringLiteral("アップデート"));
                const auto* version = page.findChild<MumoText*>(QStringLiteral("currentVersion"));
                ASSERT_NE(version, nullptr);
                EXPECT_EQ(version->text(),
                    QStringLiteral("現在のバージョン ")
                        + ReleaseNotesVersionPolicy::currentVersionOfApplication());
                EXPECT_TRUE(page.checkButton()->isVisible());
                EXPECT_EQ(page.checkButton()->isEnabled(), c.buttonEnabled);
                EXPECT_EQ(page.findChild<QProgressBar*>() != nullptr, c.progress);
                EXPECT_EQ(
                    page.findChild<QPushButton*>(QStringLiteral("showUpdateButton")) != nullptr,
                    c.showButton);
                if (!c.colour) {
                    EXPECT_EQ(page.statusRow(), nullptr);
                    return;
                }
                EXPECT_TRUE(statusText(page).contains(c.contains))
                    << statusText(page).toStdString();
                const auto* text
                    = page.statusRow()->findChild<MumoText*>(QStringLiteral("updateStatusText"));
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->drawnColor(), c.colour->color(*text));
                EXPECT_TRUE(text->isVisible());
            });
    }
}

// The check button asks for a check, "更新の案内を表示" for the guidance to the version
// found (no second check); the page follows the check while it is shown.
TEST(UpdatePage, TheButtonsAskForACheckAndForTheGuidance)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    state.updates().updaterStarted(true);
    QSignalSpy requested(&state.updates(), &Updates::updateCheckRequested);
    QSignalSpy guidance(&state.updates(), &Updates::updateGuidanceRequested);
    UpdatePage page(state);
    page.resize(800, 600);
    page.show();

    QTest::mouseClick(page.checkButton(), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);

    state.updates().reduceUpdateCheck(UpdateCheckEvent::userRequested(), rig.clock.now());
    EXPECT_FALSE(page.checkButton()->isEnabled());
    const QUrl releasePage(QStringLiteral("https://example.com/releases/1.9.0"));
    state.updates().reduceUpdateCheck(
        UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0"), releasePage), rig.clock.now());
    EXPECT_TRUE(page.checkButton()->isEnabled());
    auto* show = page.findChild<QPushButton*>(QStringLiteral("showUpdateButton"));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), QStringLiteral("更新の案内を表示"));
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    ASSERT_EQ(guidance.count(), 1);
    EXPECT_EQ(guidance[0][0].toString(), QStringLiteral("1.9.0"));
    EXPECT_EQ(guidance[0][1].toUrl(), releasePage);
}

// Without an update feed the page offers no check: it says that checks are not set up and
// how to set them up, and no longer says that the program checks by itself. At twice the
// text size nothing of it is cut.
TEST(UpdatePage, WithoutAFeedItSaysHowToSetOneUp)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    // The settings file as the program reads it by default, in the home folder.
    state.updates().updaterStarted(
        false, std::nullopt, QDir::homePath() + QStringLiteral("/.config/Vocapel/Vocapel.conf"));
    QSignalSpy requested(&state.updates(), &Updates::updateCheckRequested);
    const auto text = [](const QWidget& page, const char* name) {
        const auto* found = page.findChild<MumoText*>(QString::fromUtf8(name));
        return found && found->isVisible() ? found->text() : QString();
    };
    const auto check = [&](QWidget& shown) {
        UpdatePage& page = updatePage(shown);
        EXPECT_FALSE(page.checkButton()->isVisible());
        EXPECT_EQ(page.statusRow(), nullptr);
        EXPECT_EQ(text(page, "currentVersion"),
            QStringLiteral("現在のバージョン ")
                + ReleaseNotesVersionPolicy::currentVersionOfApplication());
        EXPECT_EQ(text(page, "updateFeedMissing"),
            QStringLiteral("アップデートの確認は設定されていません"));
        EXPECT_EQ(text(page, "updateFeedRefusal"), QString());
        EXPECT_EQ(text(page, "updateFeedHowTo"),
            QStringLiteral("確認するには、設定ファイル ~/.config/Vocapel/Vocapel.conf の [General] "
                           "に updateFeedURL=https://… の行（更新情報を配信する RSS フィードの"
                           "アドレス）を加えて、ボカペルを起動し直してください"));
        EXPECT_EQ(text(page, "checkIntro"), QString());
        EXPECT_EQ(
            text(page, "updateNote"), QStringLiteral("変更内容は「リリースノート」で確認できます"));
        expectTextsAsTallAsTheirLines(page);
    };
    showPageInBothAppearances(
        state, MainPage::update, QStringLiteral("update-page-no-feed"), check);

    const std::unique_ptr<ZoomRoot> root = showAtTwiceTheTextSize(state);
    check(*root->content());
    const auto* howTo = root->findChild<MumoText*>(QStringLiteral("updateFeedHowTo"));
    EXPECT_DOUBLE_EQ(MumoFont::pixelSize(howTo->drawnFont()), 12 * 2.0);
    vocapel::test::saveWidgetSnapshot(*root, QStringLiteral("update-page-no-feed-200"));
    EXPECT_EQ(requested.count(), 0);

    // The launch's updater has a feed: the page becomes the check's.
    state.updates().updaterStarted(true);
    auto& page = updatePage(*root->content());
    EXPECT_TRUE(page.checkButton()->isVisible());
    EXPECT_FALSE(page.findChild<MumoText*>(QStringLiteral("updateFeedMissing"))->isVisible());
    EXPECT_TRUE(page.findChild<MumoText*>(QStringLiteral("updateNote"))
                    ->text()
                    .startsWith(QStringLiteral("アプリは起動時と1日1回、自動で")));
}

// A feed the program refuses is not shown as missing: the page says that the address cannot
// be used and why, and names the settings file the program really read, wherever
// XDG_CONFIG_HOME put it. At twice the text size nothing of it is cut.
TEST(UpdatePage, ARefusedFeedSaysWhyAndNamesTheFileRead)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    const QString file = QStringLiteral("/srv/xdg-config/Vocapel/Vocapel.conf");
    const auto text = [](const QWidget& page, const char* name) {
        const auto* found = page.findChild<MumoText*>(QString::fromUtf8(name));
        return found && found->isVisible() ? found->text() : QString();
    };
    struct Case {
        AddressRefusal refusal;
        QString reason;
    };
    const Case cases[] = {
        {AddressRefusal::plainHttp,
            QStringLiteral(
                "http のアドレスは 127.0.0.1 にしか使えません。https のアドレスにしてください。")},
        {AddressRefusal::otherScheme,
            QStringLiteral("https で始まるウェブのアドレスではありません。")},
        {AddressRefusal::credentials,
            QStringLiteral("ユーザー名やパスワードを含むアドレスは使えません。")},
        {AddressRefusal::unreadable, QStringLiteral("アドレスとして読み取れません。")},
    };
    UpdatePage page(state);
    page.resize(700, 600);
    page.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        state.updates().updaterStarted(false, c.refusal, file);
        EXPECT_FALSE(page.checkButton()->isVisible());
        EXPECT_EQ(text(page, "updateFeedMissing"),
            QStringLiteral(
                "updateFeedURL のアドレスは使えないため、アップデートを確認していません"));
        EXPECT_EQ(text(page, "updateFeedRefusal"), c.reason);
        EXPECT_EQ(text(page, "updateFeedHowTo"),
            QStringLiteral("確認するには、設定ファイル /srv/xdg-config/Vocapel/Vocapel.conf の "
                           "[General] にある updateFeedURL を https://… のアドレス（更新情報を"
                           "配信する RSS フィードのアドレス）に直して、ボカペルを起動し直して"
                           "ください"));
    }

    state.updates().updaterStarted(false, AddressRefusal::plainHttp, file);
    const auto check = [&](QWidget& shown) {
        UpdatePage& shownPage = updatePage(shown);
        EXPECT_FALSE(text(shownPage, "updateFeedRefusal").isEmpty());
        expectTextsAsTallAsTheirLines(shownPage);
    };
    showPageInBothAppearances(
        state, MainPage::update, QStringLiteral("update-page-refused-feed"), check);
    const std::unique_ptr<ZoomRoot> root = showAtTwiceTheTextSize(state);
    check(*root->content());
    vocapel::test::saveWidgetSnapshot(*root, QStringLiteral("update-page-refused-feed-200"));
}
