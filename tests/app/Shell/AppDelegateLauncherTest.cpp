#include "Shell/AppDelegate.h"

#include "Shell/Launcher/Launcher.h"
#include "State/AppState.h"
#include "Views/Launcher/LauncherPanel.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A delegate with the launcher panel over a state of fakes, its requests wired as the
// launch wires them.
struct LauncherWindowRig {
    LauncherWindowRig()
    {
        delegate.createLauncherPanel(state, rig.platform.focus);
        QObject::connect(&launcher(), &Launcher::launcherOpenRequested, &delegate,
            [this](const LauncherLayout& layout) { delegate.showLauncher(layout); });
        QObject::connect(&launcher(), &Launcher::launcherCloseRequested, &delegate,
            [this](bool reactivate) { delegate.hideLauncher(reactivate); });
    }

    Launcher& launcher() { return state.launcher(); }
    LauncherPanel& panel() { return *qobject_cast<LauncherPanel*>(delegate.launcherPanel.data()); }
    void press(Qt::Key key, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&panel(), &event);
    }
    QStringList runs() { return rig.newLogLines().filter(QStringLiteral("launcher: run")); }

    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    AppDelegate delegate;
};

} // namespace

TEST(AppDelegateLauncherTest, ThePanelIsBuiltHiddenAtTheGridsSize)
{
    LauncherWindowRig rig;
    ASSERT_NE(rig.delegate.launcherPanel, nullptr);
    EXPECT_FALSE(rig.panel().isVisible());
    EXPECT_EQ(rig.panel().size(), QSize(432, 280));
}

TEST(AppDelegateLauncherTest, OpeningTakesTheKeyboardAndEscapeGivesItBackToTheWindowBefore)
{
    struct Case {
        const char* name;
        std::optional<quint64> frontmost;
        QList<quint64> activatedAfterClose;
    };
    const Case cases[] = {
        {"another program's window", 77, {77}},
        {"our own window or none", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherWindowRig rig;
        auto& focus = rig.rig.platform.focus;
        focus.frontmost = c.frontmost;

        rig.launcher().toggleLauncher();
        ASSERT_TRUE(rig.panel().isVisible());
        const quint64 panelWindow = rig.panel().winId();
        EXPECT_EQ(focus.activated, QList<quint64>({panelWindow}));
        EXPECT_EQ(focus.sticky, QList<quint64>({panelWindow}));
        EXPECT_TRUE(rig.launcher().launcherPresentationVisible());

        focus.activated.clear();
        rig.press(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_FALSE(rig.launcher().isLauncherVisible());
        EXPECT_FALSE(rig.panel().isVisible());
        EXPECT_EQ(focus.activated, c.activatedAfterClose);

        // The window is forgotten: a close without a new opening brings nothing back.
        focus.activated.clear();
        rig.delegate.hideLauncher(true);
        EXPECT_EQ(focus.activated, QList<quint64>());
    }
}

TEST(AppDelegateLauncherTest, AClosingThatAsksForNoReactivationLeavesTheFocusAlone)
{
    LauncherWindowRig rig;
    rig.rig.platform.focus.frontmost = 77;
    rig.launcher().toggleLauncher();
    rig.rig.platform.focus.activated.clear();

    rig.launcher().closeLauncher(false);
    EXPECT_FALSE(rig.panel().isVisible());
    EXPECT_EQ(rig.rig.platform.focus.activated, QList<quint64>());
}

TEST(AppDelegateLauncherTest, KeysRunTheCardOfTheirCellOrTheSelectedOneAndEmptyCellsNothing)
{
    LauncherWindowRig rig;
    rig.launcher().toggleLauncher();
    rig.runs();
    ASSERT_EQ(rig.launcher().launcherLayout().cards.size(), 3);

    // Return without a selection, and with the selection on an empty cell.
    rig.press(Qt::Key_Return, QStringLiteral("\r"));
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    EXPECT_EQ(rig.launcher().launcherSelectedIndex(), 3);
    rig.press(Qt::Key_Return, QStringLiteral("\r"));
    // A cell key of an empty cell, and one past the grid.
    rig.press(Qt::Key_5, QStringLiteral("5"));
    rig.press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(rig.runs(), QStringList());
    EXPECT_TRUE(rig.launcher().isLauncherVisible());

    // The cell key of the third card (the file page) runs it.
    rig.press(Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(rig.runs(), QStringList({"launcher: run filePage ファイル起こし"}));
}
