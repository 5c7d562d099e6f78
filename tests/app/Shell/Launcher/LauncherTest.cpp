#include "Shell/Launcher/Launcher.h"

#include "Dictation/DictationSession.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone with a log of its own; the dictation session gives the phase.
class LauncherAlone : public ::testing::Test {
protected:
    QStringList log() const { return AppStateRig::logLinesIn(logDir.path()); }

    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    QTemporaryDir logDir;
    Launcher launcher{state.dictation(), std::make_shared<AppLogger>(logDir.path())};
};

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
