#include "Views/Home/HomePage.h"

#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Reports/Reports.h"
#include "Shell/AppDelegate.h"
#include "Shell/LoginItem.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/ErrorReport/ErrorReportControls.h"
#include "Views/Home/HomeAPIKeyIssueLink.h"
#include "Views/Home/LoginItemSuggestionBanner.h"
#include "Views/Home/RecentAPIErrorCard.h"
#include "Views/Home/StatCard.h"
#include "Views/Home/UsageEstimateCard.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/PaddedButton.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/Settings/SettingsPage.h"
#include "fakes/GatedHttpSession.h"
#include "support/AppStateRig.h"
#include "support/Mocks.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class HomePageTest : public ::testing::Test {
protected:
    AppState& state() { return rig.state(); }

    void showPage()
    {
        page = std::make_unique<HomePage>(state(), [this] { ++settingsOpened; });
        page->resize(1000, 1400);
        page->show();
    }

    QStringList sections() const
    {
        QStringList names;
        for (QWidget* section : page->shownSections())
            names.append(section->objectName());
        return names;
    }

    // The texts a section draws, top to bottom as built.
    static QStringList texts(QWidget* section)
    {
        QStringList all;
        for (MumoText* text : section->findChildren<MumoText*>())
            all.append(text->text());
        return all;
    }

    // Refuses the screenshot key (its key code) at the next registration.
    void refuseScreenshotKey()
    {
        rig.platform.hotkeys.refusedKeyCodes = {21};
        try {
            state().hotkeys().registerHotkeys(state().config(), true);
        } catch (const std::exception&) {
        }
        ASSERT_TRUE(state().hotkeys().hotkeyRegistrationFailure().has_value());
    }

    AppStateRig rig;
    std::unique_ptr<HomePage> page;
    int settingsOpened = 0;
};

TEST_F(HomePageTest, EveryNoticeTakesItsPlaceAndTheRestTakeNoRoom)
{
    rig.geminiKey.reset();
    rig.platform.keys.available = false;
    rig.makeQuiet(AppStateRig::configWith([](AppConfig& config) { config.hotkey = "fn"; }));
    refuseScreenshotKey();
    state().failures().updateRecentAPIError(RecentAPIError::make(
        RecentAPIErrorKind::connectivity(), state().currentDate(), std::nullopt, std::nullopt));
    showPage();

    // With no key at all the missing-key warning is the news, not Google's free tier.
    EXPECT_EQ(sections(),
        QStringList({"tagline", "loginItemSuggestion", "missingKeyWarning", "accessibilityWarning",
            "hotkeyRegistrationWarning", "fnKeyWarning", "recentAPIErrorCard", "hotkeyHint",
            "statGrid", "versionLine"}));
    // Without a permission the fn notice asks for it, in the accessibility notice's words.
    EXPECT_EQ(texts(page->fnWarning()).first(),
        QStringLiteral("⚠ fn キーの単独押しには X11 のキー入力（XTEST 拡張）が必要です。"));

    // With everything in order only the fixed sections stay.
    rig.loginItems->current = LoginItemServiceStatus::enabled;
    state().loginItem().refreshLoginItemStatus();
    state().keys().saveAPIKey(QStringLiteral("AIza-new-key"));
    AppConfig config = state().config();
    config.hotkey = QStringLiteral("shift+cmd+space");
    state().setConfig(config);
    rig.platform.hotkeys.refusedKeyCodes.clear();
    state().hotkeys().registerHotkeys(state().config(), true);
    state().failures().updateRecentAPIError(std::nullopt);
    EXPECT_EQ(sections(),
        QStringList({"tagline", "accessibilityWarning", "hotkeyHint", "statGrid",
            "usageEstimateCard", "versionLine"}));
}

TEST_F(HomePageTest, TheMissingKeyWarningFollowsTheKeysOfTheOpenAIModel)
{
    rig.geminiKey.reset();
    rig.makeQuiet(
        AppStateRig::configWith([](AppConfig& config) { config.model = "gpt-transcribe"; }));
    showPage();
    ASSERT_NE(page->missingKeyWarning(), nullptr);
    EXPECT_EQ(texts(page->missingKeyWarning()).mid(0, 2),
        QStringList(
            {QStringLiteral("⚠ APIキーが設定されていません。このままでは音声入力は動きません。"),
                QStringLiteral("設定ページで OpenAI の APIキーを入力してください（")}));
    auto* link = page->missingKeyWarning()->findChild<HomeAPIKeyIssueLink*>();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().endsWith(QStringLiteral(" で発行")));
    EXPECT_EQ(link->url(), HomeAPIKeyIssueLink::destination(ModelProvider::openai));

    state().keys().saveAPIKey(QStringLiteral("AIza-new-key"));
    ASSERT_TRUE(state().keys().hasAPIKey());
    ASSERT_NE(page->missingKeyWarning(), nullptr);
    EXPECT_TRUE(texts(page->missingKeyWarning())
                    .first()
                    .startsWith(QStringLiteral("⚠ OpenAI の APIキーが設定されていません。")));
    EXPECT_EQ(texts(page->missingKeyWarning())[1],
        QStringLiteral("設定ページでAPIキーを入力してください（"));

    // The settings button of the warning is the page's.
    auto* open = page->missingKeyWarning()->findChild<QAbstractButton*>("warningAction");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(HomePageTest, LaterHidesTheLoginSuggestionUntilTheNextStart)
{
    rig.makeQuiet();
    showPage();
    ASSERT_NE(page->loginItemSuggestion(), nullptr);

    QTest::mouseClick(page->loginItemSuggestion()->deferButton(), Qt::LeftButton);
    EXPECT_TRUE(state().loginItem().loginItemSuggestionDeferred());
    EXPECT_EQ(page->loginItemSuggestion(), nullptr);
    EXPECT_TRUE(rig.loginItems->calls.filter("register").isEmpty());
    // Shown again in this run: the page is built anew and still leaves it out.
    showPage();
    EXPECT_EQ(page->loginItemSuggestion(), nullptr);

    // The next start of the program asks again while the item is still off.
    page.reset();
    rig.destroy();
    rig.makeQuiet();
    showPage();
    EXPECT_NE(page->loginItemSuggestion(), nullptr);
}

TEST_F(HomePageTest, TurningTheLoginItemOnEndsTheSuggestionAndAFailureIsReported)
{
    rig.makeQuiet();
    QStringList errors;
    QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
        [&](const QString& text) { errors.append(text); });
    showPage();

    rig.loginItems->failure = true;
    QTest::mouseClick(page->loginItemSuggestion()->enableButton(), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("自動起動の設定に失敗しました")));
    EXPECT_NE(page->loginItemSuggestion(), nullptr) << "still off";

    rig.loginItems->failure = false;
    QTest::mouseClick(page->loginItemSuggestion()->enableButton(), Qt::LeftButton);
    EXPECT_EQ(rig.loginItems->current, LoginItemServiceStatus::enabled);
    EXPECT_EQ(page->loginItemSuggestion(), nullptr);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(HomePageTest, TheHotkeyWarningOpensSettingsAndBeginsTheCaptureOfTheRefusedField)
{
    rig.makeQuiet();
    refuseScreenshotKey();
    MainWindow window(state());
    window.resize(1100, 700);
    window.show();
    ASSERT_EQ(window.shownPage(), MainPage::home);
    auto* home = qobject_cast<HomePage*>(window.page());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->hotkeyWarning(), nullptr);
    EXPECT_TRUE(texts(home->hotkeyWarning())
                    .first()
                    .contains(QStringLiteral("スクリーンショットを撮る Alt+Super+4")));

    auto* open = home->hotkeyWarning()->findChild<QAbstractButton*>("warningAction");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(state().hotkeys().pendingHotkeyCaptureTarget(), HotkeyCaptureTarget::screenshot());
    EXPECT_EQ(state().shell().selectedPage(), MainPage::settings);
    EXPECT_EQ(window.shownPage(), MainPage::settings);

    // The settings page takes the pending field once it is shown and begins its capture.
    ASSERT_NE(qobject_cast<SettingsPage*>(window.page()), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return state().hotkeys().hotkeyCaptureTarget() == HotkeyCaptureTarget::screenshot();
    }));
    EXPECT_EQ(state().hotkeys().pendingHotkeyCaptureTarget(), std::nullopt);
    EXPECT_TRUE(state().hotkeys().isCaptureTapActive());
}

// No desktop setting turns synthetic keys on, whatever settings program the desktop has:
// the notices say what to do and offer no button that could not help.
TEST_F(HomePageTest, TheKeystrokeNoticesSayWhatToDoWithoutAButton)
{
    rig.platform.keys.available = false;
    rig.settingsPanels->available = {DesktopSettingsPanel::keyboard,
        DesktopSettingsPanel::keyboardShortcuts, DesktopSettingsPanel::soundInput};
    rig.makeQuiet(AppStateRig::configWith([](AppConfig& config) { config.editHotkey = "fn"; }));
    EXPECT_CALL(*rig.workspace, open(::testing::_)).Times(0);
    showPage();
    ASSERT_NE(page->accessibilityWarning(), nullptr);
    ASSERT_NE(page->fnWarning(), nullptr);

    const QString advice = QStringLiteral(
        "ログイン画面で X11（Xorg）のセッションを選んでログインし直すと貼り付けできます");
    for (QWidget* warning : {page->accessibilityWarning(), page->fnWarning()}) {
        EXPECT_EQ(warning->findChild<QAbstractButton*>("warningAction"), nullptr);
        EXPECT_TRUE(texts(warning).contains(advice)) << texts(warning).join(u'|').toStdString();
    }
    EXPECT_TRUE(rig.settingsPanels->opened.isEmpty());
}

// The free-tier card estimates Google's allowance: with every request going to OpenAI it
// has nothing to say, and its warning would send the user to Google's billing for nothing.
TEST_F(HomePageTest, TheFreeTierCardShowsOnlyWhileDictationGoesToGemini)
{
    rig.geminiKey.reset();
    rig.openAIKey = QStringLiteral("sk-test-key");
    rig.makeQuiet();
    for (int request = 0; request < 6; ++request)
        rig.store->addUsage(30, state().currentDate(), ModelProvider::gemini);
    // Light first, then dark; the whole page, below the window's fold too.
    const auto check = [](const char* name, bool shown) {
        return [name, shown, count = 0](QWidget& page) mutable {
            auto* home = qobject_cast<HomePage*>(&page);
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->usageCard() != nullptr, shown);
            if (home->usageCard()) {
                EXPECT_NE(home->usageCard()->warning(), nullptr);
            }
            saveWidgetSnapshot(page, QLatin1String(name) + (count++ == 0 ? "-light" : "-dark"));
        };
    };
    showPageInBothAppearances(state(), MainPage::home, QStringLiteral("home-page-openai-only"),
        check("home-page-openai-only-whole", false));

    showPage();
    EXPECT_FALSE(sections().contains(QStringLiteral("usageEstimateCard")));
    // Choosing a Gemini model for dictation brings the card back at once.
    AppConfig config = state().config();
    config.model = QStringLiteral("gemini-3.8-flash");
    state().setConfig(config);
    EXPECT_TRUE(sections().contains(QStringLiteral("usageEstimateCard")));

    // A Gemini key alone: the default model is Gemini's.
    page.reset();
    rig.destroy();
    rig.openAIKey.reset();
    rig.geminiKey = QStringLiteral("AIza-test-key");
    rig.makeQuiet();
    showPageInBothAppearances(state(), MainPage::home, QStringLiteral("home-page-gemini-key"),
        check("home-page-gemini-key-whole", true));
}

TEST_F(HomePageTest, ShowingThePageReadsTheUsageAndTheTilesFollowIt)
{
    rig.makeQuiet();
    rig.store->addUsage(90, state().currentDate(), ModelProvider::gemini);
    showPage();

    ASSERT_EQ(page->statCards().size(), 4);
    QStringList values;
    for (StatCard* tile : page->statCards())
        values.append(tile->valueText()->text());
    EXPECT_EQ(values,
        QStringList({QStringLiteral("1 回"), QStringLiteral("1.5 分"), QStringLiteral("1 回"),
            QStringLiteral("1.5 分")}));
    EXPECT_FALSE(rig.loginItems->calls.filter("status").isEmpty());
}

TEST_F(HomePageTest, TheVersionLineEndsInADashWithoutAVersion)
{
    rig.makeQuiet();
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    showPage();
    EXPECT_EQ(page->versionLine()->text(), QStringLiteral("ボカペル バージョン -"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.1"));
    showPage();
    EXPECT_EQ(page->versionLine()->text(), QStringLiteral("ボカペル バージョン 2.0.1"));
    QCoreApplication::setApplicationVersion(version);
}

TEST_F(HomePageTest, TheFailureCardsReportGoesThroughTheProgramsOneSession)
{
    rig.errorReport.destination = [] {
        return BugReportDestination{QUrl(QStringLiteral("https://reports.example/api/report")),
            QStringLiteral("0123456789abcdef0123456789abcdef")};
    };
    rig.makeQuiet();
    state().failures().updateRecentAPIError(RecentAPIError::make(
        RecentAPIErrorKind::connectivity(), state().currentDate(), std::nullopt, std::nullopt));
    const auto session = std::make_shared<GatedHttpSession>();
    AppDelegate delegate;
    delegate.httpSession = session;
    AppWindow* window = delegate.createMainWindow(state());
    delegate.showMainWindow();
    auto* home = window->findChild<HomePage*>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->recentAPIErrorCard(), nullptr);

    QTest::mouseClick(home->recentAPIErrorCard()->reportControls()->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() == 1; }));
    session->release(200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state().reports().errorReport().isSending(); }));
    EXPECT_TRUE(rig.waitForJobs());
}

TEST_F(HomePageTest, SnapshotsOfThePageWithItsNoticesAndCards)
{
    rig.geminiKey.reset();
    rig.platform.keys.available = false;
    rig.makeQuiet(AppStateRig::configWith([](AppConfig& config) { config.hotkey = "fn"; }));
    refuseScreenshotKey();
    rig.store->addUsage(90, state().currentDate(), ModelProvider::gemini);
    GeminiQuotaDetails details;
    details.message = QStringLiteral("Resource has been exhausted (e.g. check quota).");
    details.quotaID = QStringLiteral("GenerateRequestsPerDayPerProjectPerModel");
    state().failures().updateRecentAPIError(RecentAPIError::make(
        RecentAPIErrorKind::rateLimit(), state().currentDate(), std::nullopt, details));

    int shownCount = 0;
    showPageInBothAppearances(
        state(), MainPage::home, QStringLiteral("home-page"), [&shownCount](QWidget& shown) {
            // The whole page, below the window's fold too.
            saveWidgetSnapshot(
                shown, QStringLiteral("home-page-whole-") + (shownCount++ == 0 ? "light" : "dark"));
            auto* home = qobject_cast<HomePage*>(&shown);
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->statCards().size(), 4);
            ASSERT_NE(home->recentAPIErrorCard(), nullptr);
            EXPECT_NE(home->loginItemSuggestion(), nullptr);
            EXPECT_NE(home->hotkeyWarning(), nullptr);
            // Nothing is cut: every text gets the room it asks for.
            for (MumoText* text : home->findChildren<MumoText*>()) {
                if (!text->isVisibleTo(home))
                    continue;
                EXPECT_GE(text->height(),
                    text->hasHeightForWidth() ? text->heightForWidth(text->width())
                                              : text->minimumSizeHint().height())
                    << text->text().toStdString();
            }
        });
}

} // namespace
