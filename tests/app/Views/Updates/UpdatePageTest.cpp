#include "Views/Updates/UpdatePage.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

#include "support/AppStateRig.h"
#include "support/PageInMainWindow.h"
#include "support/TestClock.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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

// Both buttons ask for a check; the page follows the check while it is shown.
TEST(UpdatePage, BothButtonsAskForACheckAndThePageFollowsIt)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    QSignalSpy requested(&state.updates(), &Updates::updateCheckRequested);
    UpdatePage page(state);
    page.resize(800, 600);
    page.show();

    QTest::mouseClick(page.checkButton(), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);

    state.updates().reduceUpdateCheck(UpdateCheckEvent::userRequested(), rig.clock.now());
    EXPECT_FALSE(page.checkButton()->isEnabled());
    state.updates().reduceUpdateCheck(
        UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0")), rig.clock.now());
    EXPECT_TRUE(page.checkButton()->isEnabled());
    auto* show = page.findChild<QPushButton*>(QStringLiteral("showUpdateButton"));
    ASSERT_NE(show, nullptr);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 2);
}
