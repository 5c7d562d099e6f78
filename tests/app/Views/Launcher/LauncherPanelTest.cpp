#include "Views/Launcher/LauncherPanel.h"

#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// What the panel made of one key press, as "grid 9", "move left", "return", "escape" or
// nothing.
QStringList intentsOf(
    LauncherPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QStringList intents;
    auto grid = QObject::connect(&panel, &LauncherPanel::gridKeyPressed,
        [&](int index) { intents << QStringLiteral("grid %1").arg(index); });
    auto move = QObject::connect(
        &panel, &LauncherPanel::movePressed, [&](LauncherMoveDirection direction) {
            const char* names[] = {"up", "down", "left", "right"};
            intents << QStringLiteral("move ") + QLatin1String(names[int(direction)]);
        });
    auto ret = QObject::connect(
        &panel, &LauncherPanel::returnPressed, [&] { intents << QStringLiteral("return"); });
    auto esc = QObject::connect(
        &panel, &LauncherPanel::escapePressed, [&] { intents << QStringLiteral("escape"); });
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&panel, &press);
    EXPECT_TRUE(press.isAccepted());
    for (const auto& connection : {grid, move, ret, esc})
        QObject::disconnect(connection);
    return intents;
}

} // namespace

TEST(LauncherPanelTest, KeysBecomeIntentsAndHeldModifiersSilenceThem)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QStringList intents;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, {}, "\r", {"return"}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {"return"}},
        {"Escape", Qt::Key_Escape, {}, "\x1b", {"escape"}},
        {"left", Qt::Key_Left, Qt::KeypadModifier, {}, {"move left"}},
        {"right", Qt::Key_Right, {}, {}, {"move right"}},
        {"down", Qt::Key_Down, {}, {}, {"move down"}},
        {"up", Qt::Key_Up, {}, {}, {"move up"}},
        {"1", Qt::Key_1, {}, "1", {"grid 0"}},
        {"keypad 9", Qt::Key_9, Qt::KeypadModifier, "9", {"grid 8"}},
        {"a", Qt::Key_A, {}, "a", {"grid 9"}},
        {"A (Caps Lock)", Qt::Key_A, {}, "A", {"grid 9"}},
        {"u", Qt::Key_U, {}, "u", {"grid 29"}},
        {"0", Qt::Key_0, {}, "0", {}},
        {"v", Qt::Key_V, {}, "v", {}},
        {"space", Qt::Key_Space, {}, " ", {}},
        {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, "!", {}},
        {"Shift+a", Qt::Key_A, Qt::ShiftModifier, "A", {}},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r", {}},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, {}, {}},
        {"Super+Escape", Qt::Key_Escape, Qt::MetaModifier, "\x1b", {}},
    };
    LauncherPanel panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(intentsOf(panel, c.key, c.modifiers, c.text), c.intents);
    }
}
