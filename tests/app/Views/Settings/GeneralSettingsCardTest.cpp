#include "Views/Settings/Cards/GeneralSettingsCard.h"

#include "Reports/Reports.h"
#include "Shell/AppDelegate.h"
#include "Shell/LoginItem.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/ErrorReport/ErrorReportControls.h"
#include "Views/ErrorReport/ErrorReportSettingsRow.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/PaddedButton.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/AppWindow.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "Views/Settings/Rows/SettingToggle.h"
#include "Views/Settings/Rows/ZoomSettingsRow.h"
#include "Views/Settings/SettingsPage.h"
#include "fakes/GatedHttpSession.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class GeneralCard : public ::testing::Test {
protected:
    void build()
    {
        if (!rig.hasState())
            rig.makeQuiet();
        card = std::make_unique<GeneralSettingsCard>(rig.state(), session);
        card->resize(900, 600);
    }
    AppState& state() { return rig.state(); }
    const DesktopSettingsDraft& draft() { return state().settings().settingsDraft(); }
    ZoomSettingsRow* zoom() const { return card->zoomRow(); }
    // "ui_scale" as the configuration file holds it now.
    double storedScale() const
    {
        QFile file(rig.dir.filePath(QStringLiteral("config.json")));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return QJsonDocument::fromJson(file.readAll()).object().value(u"ui_scale").toDouble(-1);
    }

    // The settings page in the program's main window, sending through `session`.
    AppWindow* showSettingsPage()
    {
        rig.makeQuiet();
        state().shell().selectPage(MainPage::settings);
        delegate = std::make_unique<AppDelegate>();
        delegate->httpSession = session;
        AppWindow* window = delegate->createMainWindow(state());
        delegate->showMainWindow();
        return window;
    }

    AppStateRig rig;
    std::shared_ptr<GatedHttpSession> session = std::make_shared<GatedHttpSession>();
    std::unique_ptr<GeneralSettingsCard> card;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(GeneralCard, TheZoomButtonsRestAtTheEndsOfTheSteps)
{
    build();
    const struct {
        double scale;
        const char* percent;
        bool out;
        bool in;
        bool reset;
    } cases[] = {
        {0.8, "80%", false, true, true},
        {1.0, "100%", true, true, false},
        {1.25, "125%", true, true, true},
        {2.0, "200%", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        state().shell().applyZoom(c.scale, false);
        EXPECT_EQ(zoom()->percent()->text(), QString::fromUtf8(c.percent));
        EXPECT_EQ(zoom()->zoomOutButton()->isEnabled(), c.out);
        EXPECT_EQ(zoom()->zoomInButton()->isEnabled(), c.in);
        EXPECT_EQ(zoom()->resetButton()->isEnabled(), c.reset);
    }
    EXPECT_EQ(zoom()->zoomOutButton()->text(), QStringLiteral("\u2212"));
    EXPECT_EQ(zoom()->zoomInButton()->text(), QStringLiteral("\uFF0B"));
}

TEST_F(GeneralCard, TheZoomButtonsStoreTheScaleAtOnceAndLeaveTheDraftAlone)
{
    build();
    state().shell().applyZoom(1.25, false);
    QTest::mouseClick(zoom()->zoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(state().shell().uiScale(), 1.1);
    EXPECT_EQ(zoom()->percent()->text(), QStringLiteral("110%"));
    EXPECT_DOUBLE_EQ(storedScale(), 1.1);

    state().shell().applyZoom(1.25, false);
    QTest::mouseClick(zoom()->zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(state().shell().uiScale(), 1.5);
    EXPECT_DOUBLE_EQ(storedScale(), 1.5);

    state().shell().applyZoom(1.75, true);
    QTest::mouseClick(zoom()->resetButton(), Qt::LeftButton);
    EXPECT_EQ(state().shell().uiScale(), 1.0);
    EXPECT_EQ(zoom()->percent()->text(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(storedScale(), 1.0);
    EXPECT_EQ(state().config().uiScale, 1.0);
    EXPECT_FALSE(draft().hasUnsavedChanges(state().config()));
}

TEST_F(GeneralCard, TheDraftControlsWriteTheDraft)
{
    build();
    const AppConfig saved = state().config();
    SegmentedPicker* crash = card->crashReportPolicy();
    EXPECT_EQ(crash->selectedValue(), QStringLiteral("ask"));
    EXPECT_EQ(crash->segmentButton(1)->text(), QStringLiteral("常に送る"));
    crash->segmentButton(2)->click();
    EXPECT_EQ(draft().draft.crashReportPolicy, QStringLiteral("never"));
    EXPECT_EQ(crash->selectedValue(), QStringLiteral("never"));

    card->failureDialog()->toggle()->click();
    EXPECT_FALSE(draft().failureDialog);
    const bool mainWindow = draft().draft.showMainWindowOnStart;
    card->mainWindowOnStart()->toggle()->click();
    EXPECT_EQ(draft().draft.showMainWindowOnStart, !mainWindow);
    const bool clipboard = draft().draft.copyToClipboard;
    card->copyToClipboard()->toggle()->click();
    EXPECT_EQ(draft().draft.copyToClipboard, !clipboard);
    EXPECT_EQ(state().config(), saved) << "nothing saved until the page's save";
}

TEST_F(GeneralCard, TheBarSwitchIsOnOnlyForBottomCenterAndWritesTheTwoModes)
{
    build();
    QCheckBox* bar = card->barAtBottomCenter()->toggle();
    for (const char* stored : {"remember", "Bottom_Center", ""}) {
        DesktopSettingsDraft next = draft();
        next.draft.barPosition = QString::fromUtf8(stored);
        state().settings().setSettingsDraft(next);
        EXPECT_FALSE(bar->isChecked()) << stored;
    }
    bar->click();
    EXPECT_EQ(draft().draft.barPosition, QStringLiteral("bottom_center"));
    EXPECT_TRUE(bar->isChecked());
    bar->click();
    EXPECT_EQ(draft().draft.barPosition, QStringLiteral("remember"));
}

TEST_F(GeneralCard, TheLoginSwitchShowsTheStatusReadBackAndReportsAFailure)
{
    rig.makeQuiet();
    QStringList errors;
    QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
        [&](const QString& text) { errors.append(text); });
    build();
    QCheckBox* login = card->loginItem()->toggle();
    EXPECT_FALSE(login->isChecked());

    rig.loginItems->failure = true;
    login->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("自動起動の設定に失敗しました\n")));
    EXPECT_FALSE(login->isChecked());
    EXPECT_FALSE(state().loginItem().loginItemEnabled());

    rig.loginItems->failure = false;
    login->click();
    EXPECT_EQ(rig.loginItems->current, LoginItemServiceStatus::enabled);
    EXPECT_TRUE(login->isChecked());
    login->click();
    EXPECT_EQ(rig.loginItems->current, LoginItemServiceStatus::notRegistered);
    EXPECT_FALSE(login->isChecked());

    // Waiting for the user's approval reads as off, and asking again registers.
    rig.loginItems->current = LoginItemServiceStatus::requiresApproval;
    state().loginItem().refreshLoginItemStatus();
    EXPECT_FALSE(login->isChecked());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(GeneralCard, TextsNameThisDesktopsKeysAndLogin)
{
    build();
    EXPECT_EQ(card->loginItem()->findChild<MumoText*>(QStringLiteral("settingLabel"))->text(),
        QStringLiteral("ログイン時に自動で起動"));
    EXPECT_TRUE(zoom()->note()->text().startsWith(QStringLiteral("Ctrl+= / Ctrl+- / Ctrl+0 でも")));
    for (MumoText* text : card->findChildren<MumoText*>()) {
        for (const char* macOnly : {"⌘", "⌥", "Mac", "メニューバー", "システム設定"})
            EXPECT_FALSE(text->text().contains(QString::fromUtf8(macOnly)))
                << text->text().toStdString();
    }
}

TEST_F(GeneralCard, TheErrorReportGoesThroughTheSessionThePageWasHanded)
{
    rig.errorReport.destination = [] {
        return BugReportDestination{QUrl(QStringLiteral("https://reports.example/api/report")),
            QStringLiteral("0123456789abcdef0123456789abcdef")};
    };
    AppWindow* window = showSettingsPage();
    auto* page = window->findChild<SettingsPage*>();
    ASSERT_NE(page, nullptr);
    ErrorReportSettingsRow* row = page->generalSettingsCard()->errorReportRow();
    ASSERT_NE(row, nullptr);

    QTest::mouseClick(row->controls()->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() == 1; }, 30000));
    session->release(200);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !state().reports().errorReport().isSending(); }, 30000));
    EXPECT_TRUE(rig.waitForJobs());
}

TEST_F(GeneralCard, TheErrorReportRowSaysWhenNoServiceIsSetAndLooksAgainWhenShownAgain)
{
    const auto service = std::make_shared<BugReportDestination>();
    rig.errorReport.destination = [service] { return *service; };
    AppWindow* window = showSettingsPage();
    // The page shown now: an earlier one may linger hidden until it is deleted.
    const auto shownControls = [window]() -> ErrorReportControls* {
        for (SettingsPage* page : window->findChildren<SettingsPage*>()) {
            if (page->isVisible())
                return page->generalSettingsCard()->errorReportRow()->controls();
        }
        return nullptr;
    };
    ErrorReportControls* controls = shownControls();
    ASSERT_NE(controls, nullptr);

    EXPECT_TRUE(controls->unavailableNote()->isVisible());
    EXPECT_TRUE(controls->unavailableNote()->text().contains(
        QStringLiteral("vocapel.bugReport.origin と vocapel.bugReport.token")));
    EXPECT_FALSE(controls->button()->isEnabled());
    QTest::mouseClick(controls->button(), Qt::LeftButton);
    EXPECT_EQ(state().jobs().activeCount(), 0);
    EXPECT_EQ(session->requestCount(), 0);
    // The crash-report choice says it asks nothing for now.
    const auto crashNote = [window]() -> QString {
        for (SettingsPage* page : window->findChildren<SettingsPage*>()) {
            if (page->isVisible())
                return page->generalSettingsCard()->crashNote()->text();
        }
        return {};
    };
    EXPECT_EQ(crashNote(), GeneralSettingsCard::crashReportNote(false));

    // Set in the settings file while another page showed: back on this page, it sends.
    state().shell().selectPage(MainPage::home);
    *service = {QUrl(QStringLiteral("https://reports.example/api/report")),
        QStringLiteral("0123456789abcdef0123456789abcdef")};
    state().shell().selectPage(MainPage::settings);
    controls = shownControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->unavailableNote()->isVisible());
    EXPECT_EQ(crashNote(), GeneralSettingsCard::crashReportNote(true));
    ASSERT_TRUE(controls->button()->isEnabled());
    QTest::mouseClick(controls->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() == 1; }, 30000));
    session->release(200);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !state().reports().errorReport().isSending(); }, 30000));
    EXPECT_TRUE(rig.waitForJobs());
}

} // namespace
