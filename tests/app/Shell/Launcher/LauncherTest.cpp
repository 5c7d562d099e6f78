#include "Shell/Launcher/Launcher.h"

#include "Dictation/DictationSession.h"
#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Hands out the layout it holds and keeps the last one saved.
class HeldLayout final : public LauncherLayoutStoring {
public:
    LauncherLayout loadLauncher() override
    {
        ++loads;
        return layout;
    }
    void saveLauncher(const LauncherLayout& saved) override { layout = saved; }

    LauncherLayout layout = LauncherLayout::defaultLayout();
    int loads = 0;
};

// The object alone with a log of its own; the dictation session gives the phase.
class LauncherAlone : public ::testing::Test {
protected:
    QStringList log() const { return AppStateRig::logLinesIn(logDir.path()); }

    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    QTemporaryDir logDir;
    std::shared_ptr<HeldLayout> store = std::make_shared<HeldLayout>();
    Launcher launcher{state.dictation(), store, std::make_shared<AppLogger>(logDir.path())};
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
    EXPECT_EQ(log(), QStringList{QStringLiteral("launcher: closed")});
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

} // namespace
