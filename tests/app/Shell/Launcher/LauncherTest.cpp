#include "Shell/Launcher/Launcher.h"

#include "Dictation/DictationSession.h"
#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/LauncherRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone with a log of its own; the dictation session gives the phase.
class LauncherAlone : public ::testing::Test {
protected:
    QStringList log() const { return bench.log(); }

    LauncherRig bench;
    AppState& state = bench.state;
    std::shared_ptr<HeldLayout> store = bench.store;
    Launcher& launcher = *bench.launcher;
};

TEST_F(LauncherAlone, LoadingPublishesTheStoredLayoutAndSignalsOnlyAChange)
{
    QSignalSpy changes(&launcher, &Launcher::launcherLayoutChanged);
    EXPECT_EQ(launcher.launcherLayout(), LauncherLayout::defaultLayout());

    launcher.loadLauncherLayout();
    EXPECT_EQ(changes.size(), 0);

    store->layout.columns = 5;
    store->layout.cards.removeFirst();
    launcher.loadLauncherLayout();
    EXPECT_EQ(launcher.launcherLayout(), store->layout);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store->loads, 2);
}

TEST(LauncherInTheState, TheStateShowsTheLayoutOfItsDataDirectoryRepaired)
{
    AppStateRig rig;
    QFile stored(rig.store->filePath(QStringLiteral("launcher.json")));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(R"({"columns": 8, "cards": [
        {"id": "11111111-1111-4111-8111-111111111111", "kind": "url", "col": 1},
        {"id": "22222222-2222-4222-8222-222222222222", "kind": "dictate", "col": 1}]})");
    stored.close();

    const LauncherLayout& shown = rig.make().launcher().launcherLayout();

    EXPECT_EQ(shown.columns, 6);
    ASSERT_EQ(shown.cards.size(), 1);
    EXPECT_EQ(shown.cards[0].id, "22222222-2222-4222-8222-222222222222");
    EXPECT_TRUE(rig.logLines().contains(
        "launcher: duplicate cell (1,0) dropped 11111111-1111-4111-8111-111111111111"));
}

TEST_F(LauncherAlone, ClosingAClosedLauncherDoesNothingAtAll)
{
    QSignalSpy closes(&launcher, &Launcher::launcherCloseRequested);
    QSignalSpy visible(&launcher, &Launcher::isLauncherVisibleChanged);
    QSignalSpy presentation(&launcher, &Launcher::launcherPresentationVisibleChanged);

    launcher.closeLauncher(true);

    EXPECT_EQ(closes.size(), 0);
    EXPECT_EQ(visible.size(), 0);
    EXPECT_EQ(presentation.size(), 0);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(LauncherAlone, ClosingAnOpenLauncherAsksTheWindowsToHideItOnce)
{
    launcher.openLauncher();
    launcher.setLauncherPresentationVisible(true);
    QList<bool> closes;
    QObject::connect(&launcher, &Launcher::launcherCloseRequested, &launcher, [&](bool reactivate) {
        // Already closed when the panel hides, so its losing key status closes nothing.
        EXPECT_FALSE(launcher.isLauncherVisible());
        EXPECT_FALSE(launcher.launcherPresentationVisible());
        closes.append(reactivate);
    });

    launcher.closeLauncher(false);
    launcher.closeLauncher(true);

    EXPECT_EQ(closes, QList<bool>{false});
    EXPECT_EQ(log(),
        (QStringList{QStringLiteral("launcher: opened (cols=3 rows=2 cards=3)"),
            QStringLiteral("launcher: closed")}));
}

TEST_F(LauncherAlone, ItOpensOnlyWhileNoRecordingRunsOrIsProcessed)
{
    struct Case {
        const char* name;
        AppPhase phase;
        bool opens;
    };
    const Case cases[] = {
        {"idle", AppPhase::idle(), true},
        {"recording", AppPhase::recording(RecordingMode::dictate(), 1), false},
        {"processing", AppPhase::processing(RecordingMode::edit(), 1), false},
        {"done", AppPhase::done(1), true},
        {"error", AppPhase::error(1), true},
        {"canceled", AppPhase::canceled(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.closeLauncher(false);
        const qsizetype logged = log().size();
        state.dictation().enterPhase(c.phase);
        int opens = 0;
        const QMetaObject::Connection counting = QObject::connect(&launcher,
            &Launcher::launcherOpenRequested, &launcher, [&](const LauncherLayout&) { ++opens; });

        launcher.openLauncher();

        QObject::disconnect(counting);
        EXPECT_EQ(launcher.isLauncherVisible(), c.opens);
        EXPECT_EQ(opens, c.opens ? 1 : 0);
        const QStringList lines = log().mid(logged);
        if (c.opens)
            EXPECT_FALSE(
                lines.contains(QStringLiteral("launcher: ignored while recording/processing")));
        else
            EXPECT_EQ(
                lines, QStringList{QStringLiteral("launcher: ignored while recording/processing")});
    }
}

// A question that takes every window's input would leave the panel unusable and hide it:
// the question comes forward instead, and the toggle then opens the launcher as usual.
TEST_F(LauncherAlone, AQuestionThatBlocksEveryWindowComesForwardInsteadOfTheLauncher)
{
    ScriptedAlerts& alerts = *bench.rig.alerts;
    int opens = 0;
    QObject::connect(&launcher, &Launcher::launcherOpenRequested, &launcher,
        [&](const LauncherLayout&) { ++opens; });
    alerts.blockingQuestion = true;
    launcher.toggleLauncher();
    EXPECT_FALSE(launcher.isLauncherVisible());
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(alerts.broughtForward, 1);
    EXPECT_EQ(log().constLast(), QStringLiteral("launcher: not opened while a question is open"));

    alerts.blockingQuestion = false;
    launcher.toggleLauncher();
    EXPECT_TRUE(launcher.isLauncherVisible());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(alerts.broughtForward, 1);
}

TEST_F(LauncherAlone, OpeningLogsTheGridCountingHiddenCardsAndShowsTheLayout)
{
    store->layout.columns = 4;
    store->layout.rows = 3;
    LauncherCard hidden = store->layout.cards.first();
    hidden.id = QStringLiteral("44444444-4444-4444-8444-444444444444");
    hidden.row = 4;
    store->layout.cards.append(hidden);
    launcher.loadLauncherLayout();
    QList<LauncherLayout> shown;
    QObject::connect(&launcher, &Launcher::launcherOpenRequested, &launcher,
        [&](const LauncherLayout& layout) { shown.append(layout); });

    launcher.openLauncher();

    EXPECT_EQ(shown, QList<LauncherLayout>{store->layout});
    EXPECT_EQ(log(), QStringList{QStringLiteral("launcher: opened (cols=4 rows=3 cards=4)")});
}

TEST_F(LauncherAlone, OpeningAnOpenLauncherShowsItAgainAndSignalsOnlyWhatChanged)
{
    launcher.openLauncher();
    launcher.moveLauncherSelection(LauncherMoveDirection::down);
    launcher.setLauncherPresentationVisible(true);
    QSignalSpy visible(&launcher, &Launcher::isLauncherVisibleChanged);
    QSignalSpy selection(&launcher, &Launcher::launcherSelectedIndexChanged);
    QSignalSpy completed(&launcher, &Launcher::launcherCompletedCardIDChanged);
    QSignalSpy presentation(&launcher, &Launcher::launcherPresentationVisibleChanged);
    QSignalSpy opens(&launcher, &Launcher::launcherOpenRequested);

    launcher.openLauncher();

    EXPECT_EQ(opens.size(), 1);
    EXPECT_EQ(visible.size(), 0);
    EXPECT_EQ(selection.size(), 1);
    EXPECT_EQ(completed.size(), 0);
    EXPECT_EQ(presentation.size(), 1);
    EXPECT_EQ(launcher.launcherSelectedIndex(), std::nullopt);
    EXPECT_FALSE(launcher.launcherPresentationVisible());
}

TEST_F(LauncherAlone, TheToggleClosesAnOpenLauncherGivingThePreviousApplicationBack)
{
    QList<bool> closes;
    QObject::connect(&launcher, &Launcher::launcherCloseRequested, &launcher,
        [&](bool reactivate) { closes.append(reactivate); });

    launcher.toggleLauncher();
    EXPECT_TRUE(launcher.isLauncherVisible());
    launcher.toggleLauncher();

    EXPECT_FALSE(launcher.isLauncherVisible());
    EXPECT_EQ(closes, QList<bool>{true});
}

TEST_F(LauncherAlone, TheToggleOpensInAnErrorButNotWhileRecording)
{
    state.dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 1));
    launcher.toggleLauncher();
    EXPECT_FALSE(launcher.isLauncherVisible());
    EXPECT_EQ(log(), QStringList{QStringLiteral("launcher: ignored while recording/processing")});

    state.dictation().enterPhase(AppPhase::error(1));
    launcher.toggleLauncher();
    EXPECT_TRUE(launcher.isLauncherVisible());
}

TEST_F(LauncherAlone, TheSelectionStartsTopLeftMovesOneCellAndStopsAtTheEdges)
{
    // A 4 by 3 grid: index = row × 4 + column.
    store->layout.columns = 4;
    store->layout.rows = 3;
    launcher.loadLauncherLayout();
    using D = LauncherMoveDirection;
    struct Case {
        const char* name;
        std::optional<int> from;
        D direction;
        int to;
    };
    const Case cases[] = {
        {"first move, any direction", std::nullopt, D::up, 0},
        {"first move right", std::nullopt, D::right, 0},
        {"right", 5, D::right, 6},
        {"right on the last column", 7, D::right, 7},
        {"left", 5, D::left, 4},
        {"left on the first column", 4, D::left, 4},
        {"down", 5, D::down, 9},
        {"down on the last row", 9, D::down, 9},
        {"up", 5, D::up, 1},
        {"up at 0", 0, D::up, 0},
        {"left at 0", 0, D::left, 0},
        {"no wrap from the last cell", 11, D::right, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.closeLauncher(false);
        launcher.openLauncher();
        if (c.from) {
            // Walk there from the top-left cell.
            launcher.moveLauncherSelection(D::up);
            for (int i = 0; i < *c.from % 4; ++i)
                launcher.moveLauncherSelection(D::right);
            for (int i = 0; i < *c.from / 4; ++i)
                launcher.moveLauncherSelection(D::down);
            ASSERT_EQ(launcher.launcherSelectedIndex(), c.from);
        }
        QSignalSpy changes(&launcher, &Launcher::launcherSelectedIndexChanged);

        launcher.moveLauncherSelection(c.direction);

        EXPECT_EQ(launcher.launcherSelectedIndex(), c.to);
        EXPECT_EQ(changes.size(), c.from == c.to ? 0 : 1);
    }
}

TEST_F(LauncherAlone, ACellGivesOnlyTheCardShownInIt)
{
    // The default cards sit on the top row of 3 by 2; one more is stored outside the grid.
    LauncherCard outside = store->layout.cards.first();
    outside.id = QStringLiteral("55555555-5555-4555-8555-555555555555");
    outside.col = 4;
    outside.row = 1;
    store->layout.cards.append(outside);
    launcher.loadLauncherLayout();
    const QList<LauncherCard>& cards = store->layout.cards;
    struct Case {
        qsizetype index;
        std::optional<QString> id;
    };
    const Case cases[] = {
        {-1, std::nullopt},
        {0, cards[0].id},
        {2, cards[2].id},
        {3, std::nullopt}, // an empty cell
        {4, std::nullopt}, // row 1, column 1: the hidden card's column 4 is not shown
        {6, std::nullopt}, // columns × rows
        {40, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<LauncherCard> card = launcher.launcherCard(c.index);
        EXPECT_EQ(card ? std::optional<QString>(card->id) : std::nullopt, c.id);
    }
}

} // namespace
