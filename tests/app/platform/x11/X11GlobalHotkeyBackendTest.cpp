// test-labels: x11
#include "platform/x11/X11GlobalHotkeyBackend.h"
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Hotkeys/HotkeyRegistrationFailureState.h"
#include "Settings/AppConfig.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11KeyEventBackend.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The user's keyboard: XTest key events from a connection of the test's own.
class Keyboard {
public:
    Keyboard()
        : m_connection(X11Connection::open())
        , m_display(static_cast<Display*>(m_connection->handle()))
    {
    }

    ~Keyboard()
    {
        for (KeySym key : m_down)
            XTestFakeKeyEvent(m_display, code(key), False, CurrentTime);
        XSync(m_display, False);
    }

    void press(std::initializer_list<KeySym> keys)
    {
        for (KeySym key : keys) {
            XTestFakeKeyEvent(m_display, code(key), True, CurrentTime);
            m_down.append(key);
        }
        XSync(m_display, False);
    }

    void release(std::initializer_list<KeySym> keys)
    {
        for (KeySym key : keys) {
            XTestFakeKeyEvent(m_display, code(key), False, CurrentTime);
            m_down.removeAll(key);
        }
        XSync(m_display, False);
    }

    void tap(KeySym key)
    {
        press({key});
        release({key});
    }

    // The lock modifiers now on (LockMask for Caps Lock, Mod2Mask for Num Lock).
    unsigned lockState()
    {
        Window root, child;
        int x, y, wx, wy;
        unsigned mask = 0;
        XQueryPointer(
            m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &wx, &wy, &mask);
        return mask & (LockMask | Mod2Mask);
    }

    KeyCode code(KeySym key) { return XKeysymToKeycode(m_display, key); }
    X11Connection& connection() { return *m_connection; }

private:
    std::unique_ptr<X11Connection> m_connection;
    Display* m_display;
    QList<KeySym> m_down;
};

// The hotkeys as the application builds them: the manager over the X11 backend, and the
// paste service's keystrokes, all on one connection.
class GlobalHotkeyOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connection);
        ASSERT_TRUE(keyEvents.isAvailable()) << "the test X server lacks XTEST";
    }

    // The default hotkeys, each logging "<id> pressed" or "<id> released".
    QList<HotkeyRegistration> registrations(const AppConfig& config = {})
    {
        QList<HotkeyRegistration> list;
        for (const HotkeyAssignment& assignment : HotkeyAssignmentValidator::assignments(config)) {
            const quint32 id = assignment.target.carbonID();
            list.append(
                {assignment, [this, id] { events.append(QStringLiteral("%1 pressed").arg(id)); },
                    [this, id] { events.append(QStringLiteral("%1 released").arg(id)); }});
        }
        return list;
    }

    // Keeps the keys down as long as a user would hold them, while the server repeats them;
    // ends early when an event arrives.
    void hold(int ms)
    {
        QElapsedTimer held;
        held.start();
        const qsizetype before = events.size();
        (void)QTest::qWaitFor(
            [&] { return events.size() > before || held.elapsed() >= ms; }, ms + 1000);
    }

    bool waitForEvents(qsizetype count)
    {
        return QTest::qWaitFor([&] { return events.size() >= count; }, 5000);
    }

    // Presses and releases the launcher's key and waits for both: every event the X
    // server produced before has been handled by then.
    void settle()
    {
        qsizetype before = events.size();
        keyboard.press({XK_Super_L, XK_Alt_L, XK_space});
        keyboard.release({XK_space, XK_Alt_L, XK_Super_L});
        ASSERT_TRUE(waitForEvents(before + 2)) << events.join(QLatin1Char(',')).toStdString();
        ASSERT_EQ(events.mid(before), QStringList({"9 pressed", "9 released"}));
        events.remove(before, 2);
    }

    std::unique_ptr<X11Connection> connection = X11Connection::open();
    X11KeyEventBackend keyEvents{*connection};
    X11GlobalHotkeyBackend hotkeys{*connection};
    GlobalHotkeyManager manager{hotkeys};
    Keyboard keyboard;
    QStringList events;
};

TEST_F(GlobalHotkeyOnX11, OnePressAndOneReleasePerPhysicalPress)
{
    struct Case {
        const char* name;
        KeySym lock; // toggled on for the case, NoSymbol for none
        int holdMs;
    };
    const Case cases[] = {
        {"plain", NoSymbol, 0},
        {"num lock on", XK_Num_Lock, 0},
        {"caps lock on", XK_Caps_Lock, 0},
        {"held through auto-repeat", NoSymbol, 1500},
        {"held with num lock on", XK_Num_Lock, 1500},
    };
    manager.registerAll(registrations());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        if (c.lock != NoSymbol) {
            keyboard.tap(c.lock);
            ASSERT_NE(keyboard.lockState(), 0u);
        }

        keyboard.press({XK_Super_L, XK_Shift_L, XK_space});
        ASSERT_TRUE(waitForEvents(1));
        hold(c.holdMs);
        keyboard.release({XK_space, XK_Shift_L, XK_Super_L});
        ASSERT_TRUE(waitForEvents(2));
        settle();

        EXPECT_EQ(events, QStringList({"1 pressed", "1 released"}));
        if (c.lock != NoSymbol) {
            keyboard.tap(c.lock);
            ASSERT_EQ(keyboard.lockState(), 0u);
        }
    }
}

TEST_F(GlobalHotkeyOnX11, ReleaseArrivesWhenTheGrabEndedWhileTheKeyWasDown)
{
    PasteTargetProcess target;
    ASSERT_TRUE(target.startLineEdit(QStringLiteral("選択範囲"), true));
    Paster paster(
        std::make_unique<SystemPasteboard>(), std::make_unique<KeyEventPoster>(keyEvents));
    manager.registerAll(registrations());

    keyboard.press({XK_Super_L, XK_Shift_L, XK_space});
    ASSERT_TRUE(waitForEvents(1));
    // An edit recording captures the selection while its key is still down; the copy
    // keystroke ends the keyboard grab that the key's press started.
    auto captured = std::make_shared<std::optional<QString>>();
    paster.captureSelection([captured](QString text) { *captured = text; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return captured->has_value(); }, 5000));
    EXPECT_EQ(**captured, QStringLiteral("選択範囲"));
    EXPECT_EQ(events, QStringList{"1 pressed"});
    // Held on through the recording: nothing reaches the document, nothing reaches us.
    hold(1500);

    keyboard.release({XK_space, XK_Shift_L, XK_Super_L});
    ASSERT_TRUE(waitForEvents(2)) << events.join(QLatin1Char(',')).toStdString();
    settle();

    EXPECT_EQ(events, QStringList({"1 pressed", "1 released"}));
    EXPECT_EQ(target.finish(), std::optional<QString>(QStringLiteral("選択範囲")));
}

// Turns the server's key repeat off while it lives, so that a held key sends nothing more.
class NoAutoRepeat {
public:
    explicit NoAutoRepeat(X11Connection& connection)
        : m_display(static_cast<Display*>(connection.handle()))
    {
        XAutoRepeatOff(m_display);
        XSync(m_display, False);
    }
    ~NoAutoRepeat()
    {
        XAutoRepeatOn(m_display);
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

TEST_F(GlobalHotkeyOnX11, EventsReadDuringAnotherRoundTripAreStillHandled)
{
    manager.registerAll(registrations());
    NoAutoRepeat noRepeat(keyboard.connection());

    keyboard.press({XK_Super_L, XK_Shift_L, XK_space});
    {
        // The paste service's trap reads the waiting press into Xlib's queue before our
        // socket notification has run.
        X11Connection::ErrorTrap trap(*connection);
        EXPECT_TRUE(trap.sync());
    }
    // Nothing more arrives on the socket until the press has been handled.
    ASSERT_TRUE(waitForEvents(1));
    keyboard.release({XK_space, XK_Shift_L, XK_Super_L});
    ASSERT_TRUE(waitForEvents(2)) << events.join(QLatin1Char(',')).toStdString();

    EXPECT_EQ(events, QStringList({"1 pressed", "1 released"}));
}

// Whether a client could grab the key with the modifiers and all their lock variants.
bool otherClientCanGrab(KeySym key, unsigned mask)
{
    auto other = X11Connection::open();
    auto* display = static_cast<Display*>(other->handle());
    KeyCode code = XKeysymToKeycode(display, key);
    X11Connection::ErrorTrap trap(*other);
    for (unsigned lock :
        {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
        XGrabKey(display, code, mask | lock, DefaultRootWindow(display), False, GrabModeAsync,
            GrabModeAsync);
    return trap.sync();
}

TEST_F(GlobalHotkeyOnX11, AKeyAnotherProgramHoldsFailsOnlyItsTargetAndLeavesNoGrab)
{
    struct Case {
        const char* name;
        unsigned otherMask;
    };
    const Case cases[] = {
        {"taken as is", Mod4Mask | Mod1Mask},
        {"taken only with num lock", Mod4Mask | Mod1Mask | Mod2Mask},
    };
    const unsigned dictationMask = Mod4Mask | ShiftMask;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // While our keys are registered no one else gets them.
        manager.registerAll(registrations());
        EXPECT_FALSE(otherClientCanGrab(XK_space, dictationMask));
        manager.unregisterAll();

        auto holder = X11Connection::open();
        auto* display = static_cast<Display*>(holder->handle());
        XGrabKey(display, XKeysymToKeycode(display, XK_4), c.otherMask, DefaultRootWindow(display),
            False, GrabModeAsync, GrabModeAsync);
        XSync(display, False);

        std::optional<HotkeyRegistrationError> error;
        try {
            manager.registerAll(registrations());
        } catch (const HotkeyRegistrationError& e) {
            error = e;
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->failedTargets(),
            QList<HotkeyRegistrationTarget>{HotkeyRegistrationTarget::screenshot()});
        EXPECT_EQ(HotkeyRegistrationFailureState(AppConfig{}, error->failedTargets()).keyDisplays,
            QList<QString>{QStringLiteral("スクリーンショットを撮る Alt+Super+4")});
        EXPECT_TRUE(otherClientCanGrab(XK_space, dictationMask));
        EXPECT_TRUE(otherClientCanGrab(XK_4, Mod4Mask | Mod1Mask | ShiftMask))
            << "the screenshot key's own variants were released too";
    }
}

TEST_F(GlobalHotkeyOnX11, AKeyMissingFromTheKeymapIsRefused)
{
    if (keyboard.code(XK_F13) != 0)
        GTEST_SKIP() << "this server's keymap has F13";
    AppConfig config;
    config.customPrompts[0].hotkey = QStringLiteral("cmd+f13");

    try {
        manager.registerAll(registrations(config));
        FAIL() << "F13 registered";
    } catch (const HotkeyRegistrationError& error) {
        EXPECT_EQ(error.failedTargets(),
            QList<HotkeyRegistrationTarget>{HotkeyRegistrationTarget::custom(0)});
        EXPECT_EQ(error.failures().value(0).display, QStringLiteral("Super+F13"));
    }
    EXPECT_TRUE(otherClientCanGrab(XK_space, Mod4Mask | ShiftMask));
}

} // namespace

// The screenshot overlay takes the keyboard for Esc but leaves its own hotkey working, so
// a second press restarts the selection; the plain grab gives the handler every key.
TEST_F(GlobalHotkeyOnX11, AGrabBesideTheHotkeysLeavesThemToTheirHandler)
{
    manager.registerAll(registrations());
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "beside the hotkeys" : "the whole keyboard");
        events.clear();
        QList<quint32> keys;
        auto handler = [&](quint32 type, quint32 keyCode, quint64) {
            if (type == 10)
                keys.append(keyCode);
        };
        ASSERT_TRUE(
            beside ? hotkeys.grabKeyboardBesideHotkeys(handler) : hotkeys.grabKeyboard(handler));

        keyboard.tap(XK_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.contains(53); }, 5000));
        keyboard.press({XK_Super_L, XK_Alt_L, XK_space});
        keyboard.release({XK_space, XK_Alt_L, XK_Super_L});
        keyboard.tap(XK_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.count(53) == 2; }, 5000));

        if (beside) {
            ASSERT_TRUE(waitForEvents(2)) << "the hotkey's press and release";
            EXPECT_EQ(events, QStringList({"9 pressed", "9 released"}));
            EXPECT_EQ(keys, (QList<quint32>{53, 53}));
            events.clear();
        }
        hotkeys.releaseKeyboard();
        // Every event before the launcher key's has been handled once it arrived.
        settle();
        if (!beside) {
            EXPECT_TRUE(events.isEmpty()) << events.join(',').toStdString();
            EXPECT_EQ(keys.size(), 3) << "Esc, the space and Esc";
        }
    }
}

// Beside the hotkeys the grab hears every key but the registered ones, whatever lock
// modifiers are on; a hotkey's key with other modifiers is an ordinary key.
TEST_F(GlobalHotkeyOnX11, AGrabBesideTheHotkeysTellsTheirKeysFromTheOthers)
{
    struct Case {
        const char* name;
        KeySym lock; // toggled on for the case, NoSymbol for none
        std::initializer_list<KeySym> keys;
        QStringList hotkeyEvents;
        QList<quint32> grabbedKeys; // key-down codes the grab's handler gets
    };
    const Case cases[] = {
        {"the launcher key", NoSymbol, {XK_Super_L, XK_Alt_L, XK_space},
            {"9 pressed", "9 released"}, {}},
        {"the launcher key, num lock on", XK_Num_Lock, {XK_Super_L, XK_Alt_L, XK_space},
            {"9 pressed", "9 released"}, {}},
        {"the launcher key, caps lock on", XK_Caps_Lock, {XK_Super_L, XK_Alt_L, XK_space},
            {"9 pressed", "9 released"}, {}},
        {"its key alone", NoSymbol, {XK_space}, {}, {49}},
        {"its key with fewer modifiers", NoSymbol, {XK_Alt_L, XK_space}, {}, {49}},
        {"its key with one more modifier", NoSymbol, {XK_Control_L, XK_Super_L, XK_Alt_L, XK_space},
            {}, {49}},
        {"another key", NoSymbol, {XK_a}, {}, {0}},
    };
    manager.registerAll(registrations());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lock != NoSymbol) {
            keyboard.tap(c.lock);
            ASSERT_NE(keyboard.lockState(), 0u);
        }
        events.clear();
        QList<quint32> keys;
        ASSERT_TRUE(hotkeys.grabKeyboardBesideHotkeys([&](quint32 type, quint32 keyCode, quint64) {
            if (type == 10)
                keys.append(keyCode);
        }));

        for (KeySym key : c.keys) {
            keyboard.press({key});
        }
        for (auto key = std::rbegin(c.keys); key != std::rend(c.keys); ++key)
            keyboard.release({*key});
        // Esc marks the end of the grab's keys; the hotkey's events are handed on later.
        keyboard.tap(XK_Escape);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return keys.contains(53) && events.size() >= c.hotkeyEvents.size(); }, 5000));
        keys.removeAll(53);

        EXPECT_EQ(events, c.hotkeyEvents);
        EXPECT_EQ(keys, c.grabbedKeys);
        hotkeys.releaseKeyboard();
        if (c.lock != NoSymbol) {
            keyboard.tap(c.lock);
            ASSERT_EQ(keyboard.lockState(), 0u);
        }
    }
}
