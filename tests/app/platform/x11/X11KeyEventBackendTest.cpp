// test-labels: x11
#include "platform/x11/X11KeyEventBackend.h"
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "platform/x11/X11Connection.h"
#include "support/LogRecorder.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"
#include "support/X11TestClient.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A paster whose keystrokes go through one X11 connection of its own.
class X11PasterRig {
public:
    explicit X11PasterRig(std::unique_ptr<X11Connection> connection)
        : connection(std::move(connection))
        , backend(*this->connection)
        , paster(std::make_unique<SystemPasteboard>(), std::make_unique<KeyEventPoster>(backend))
    {
    }

    Display* display() const { return static_cast<Display*>(connection->handle()); }

    std::optional<PasteResult> paste(const QString& text, bool restore)
    {
        auto result = std::make_shared<std::optional<PasteResult>>();
        paster.paste(text, restore, [result](PasteResult r) { *result = r; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 3000);
        return *result;
    }

    std::optional<QString> capture()
    {
        auto result = std::make_shared<std::optional<QString>>();
        paster.captureSelection([result](QString text) { *result = text; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 3000);
        return *result;
    }

    std::unique_ptr<X11Connection> connection;
    X11KeyEventBackend backend;
    Paster paster;
};

std::string clipboardText()
{
    auto text = SystemPasteboard().string();
    return text ? text->toStdString() : std::string("<no text>");
}

// What the user's hotkey leaves behind at the moment an edit recording captures the
// selection: its keys still down and, when the hotkey is grabbed, the keyboard grabbed by
// the connection that registered it.
class HeldHotkey {
public:
    HeldHotkey(X11Connection& connection, std::vector<KeySym> modifiers, bool grabbed)
        : m_display(static_cast<Display*>(connection.handle()))
        , m_space(XKeysymToKeycode(m_display, XK_space))
        , m_grabbed(grabbed)
    {
        unsigned int mask = 0;
        for (KeySym modifier : modifiers) {
            m_modifiers.push_back(XKeysymToKeycode(m_display, modifier));
            mask |= modifier == XK_Super_L ? Mod4Mask : modifier == XK_Shift_L ? ShiftMask : 0;
        }
        m_mask = mask;
        for (KeyCode code : m_modifiers)
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        if (m_grabbed) {
            XGrabKey(m_display, m_space, m_mask, DefaultRootWindow(m_display), False, GrabModeAsync,
                GrabModeAsync);
            XTestFakeKeyEvent(m_display, m_space, True, CurrentTime);
        }
        XSync(m_display, False);
    }

    ~HeldHotkey()
    {
        if (m_grabbed) {
            XTestFakeKeyEvent(m_display, m_space, False, CurrentTime);
            XUngrabKey(m_display, m_space, m_mask, DefaultRootWindow(m_display));
        }
        for (KeyCode code : m_modifiers)
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
        XSync(m_display, False);
    }

    // True when another client cannot take the keyboard, that is, the grab is active.
    static bool keyboardIsGrabbed()
    {
        auto other = X11Connection::open();
        auto* display = static_cast<Display*>(other->handle());
        int status = XGrabKeyboard(
            display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
            XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        return status == AlreadyGrabbed;
    }

private:
    Display* m_display;
    KeyCode m_space;
    bool m_grabbed;
    unsigned int m_mask = 0;
    std::vector<KeyCode> m_modifiers;
};

struct HotkeyCase {
    const char* name;
    std::vector<KeySym> modifiers;
    bool grabbed;
};

const std::vector<HotkeyCase>& hotkeyCases()
{
    static const std::vector<HotkeyCase> cases = {
        {"the hotkey's grab is active", {}, true},
        {"the hotkey's modifiers are still down", {XK_Super_L, XK_Shift_L}, false},
        {"grab active and modifiers down", {XK_Super_L, XK_Shift_L}, true},
    };
    return cases;
}

TEST(PasterUnderHotkey, CaptureStillReadsTheSelectionOfTheFocusedProgram)
{
    for (const HotkeyCase& c : hotkeyCases()) {
        SCOPED_TRACE(c.name);
        PasteTargetProcess target;
        ASSERT_TRUE(target.startLineEdit(QStringLiteral("選択範囲"), true));
        X11PasterRig rig(X11Connection::open());
        HeldHotkey hotkey(*rig.connection, c.modifiers, c.grabbed);
        ASSERT_EQ(HeldHotkey::keyboardIsGrabbed(), c.grabbed);

        auto result = rig.capture();

        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->toStdString(), "選択範囲");
    }
}

TEST(PasterUnderHotkey, PasteStillReachesTheFocusedProgram)
{
    for (const HotkeyCase& c : hotkeyCases()) {
        SCOPED_TRACE(c.name);
        PasteTargetProcess target;
        ASSERT_TRUE(target.startLineEdit());
        X11PasterRig rig(X11Connection::open());
        HeldHotkey hotkey(*rig.connection, c.modifiers, c.grabbed);
        ASSERT_EQ(HeldHotkey::keyboardIsGrabbed(), c.grabbed);

        ASSERT_EQ(rig.paste(QStringLiteral("貼り付け"), false), PasteResult::pasted);

        EXPECT_TRUE(target.waitForText(QStringLiteral("貼り付け"))) << target.text().toStdString();
    }
}

std::string selectionText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Selection).toStdString();
}

TEST(KeysForTheFocusedWindow, EachKindOfWindowGetsKeysItUnderstands)
{
    struct Case {
        const char* what;
        std::optional<std::pair<QByteArray, QByteArray>> windowClass;
        QStringList pasteKeys;
        // After the paste: the text to paste is also the PRIMARY selection.
        bool primaryHoldsPaste;
        QStringList copyKeys;
        // After the copy: the clipboard holds the PRIMARY selection, read in its place.
        bool copiedFromPrimary;
    };
    const QString controlV = QStringLiteral("Control+v");
    const Case cases[] = {
        {"an ordinary window", std::pair{"pastetarget", "Pastetarget"}, {controlV}, false,
            {QStringLiteral("Control+c")}, false},
        {"a terminal with shifted keys", std::pair{"gnome-terminal-server", "Gnome-terminal"},
            {QStringLiteral("Control+Shift+v")}, false, {QStringLiteral("Control+Shift+c")}, false},
        {"a terminal that pastes PRIMARY", std::pair{"xterm", "XTerm"},
            {QStringLiteral("Shift+Insert")}, true, {}, true},
        {"a window without WM_CLASS", std::nullopt, {controlV}, false, {}, true},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogRecorder log;
        X11KeyEventBackend backend(*connection, log.sink());
        X11TestClient other;
        other.focus(other.createWindow(c.windowClass));

        clipboard->setText(QStringLiteral("前の選択"), QClipboard::Selection);
        clipboard->setText(QStringLiteral("貼り付ける文"));
        ASSERT_TRUE(backend.postCommandKey(CommandKey::v));
        EXPECT_EQ(other.takeKeyPresses(), c.pasteKeys);
        EXPECT_EQ(selectionText(), c.primaryHoldsPaste ? "貼り付ける文" : "前の選択");

        clipboard->setText(QStringLiteral("選択中の文"), QClipboard::Selection);
        clipboard->clear();
        ASSERT_TRUE(backend.postCommandKey(CommandKey::c));
        EXPECT_EQ(other.takeKeyPresses(), c.copyKeys);
        EXPECT_EQ(clipboardText(), c.copiedFromPrimary ? "選択中の文" : "<no text>");

        const QStringList expectedLog = c.windowClass
            ? QStringList()
            : QStringList{
                QStringLiteral("capture: focused class unknown; reading primary selection")};
        EXPECT_EQ(log.lines(), expectedLog);
    }
}

// An X server of the test's own that lacks the XTEST extension: no keystroke can be
// posted there, as on a desktop that refuses synthetic input.
class PasterWithoutXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -displayfd lets the server pick a free display number and tell it.
        m_server.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-extension"),
                QStringLiteral("XTEST"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("320x240x24")});
        ASSERT_TRUE(m_server.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_server.canReadLine(); }, 10000));
        QString display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
        auto connection = X11Connection::open(display);
        ASSERT_TRUE(connection) << display.toStdString();
        ASSERT_FALSE(connection->hasExtension("XTEST"));
        m_rig = std::make_unique<X11PasterRig>(std::move(connection));
    }

    void TearDown() override
    {
        m_rig.reset();
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    QProcess m_server;
    std::unique_ptr<X11PasterRig> m_rig;
};

TEST_F(PasterWithoutXTest, BackendIsUnavailableAndPostsNothing)
{
    EXPECT_FALSE(m_rig->backend.isAvailable());
    EXPECT_FALSE(m_rig->backend.postCommandKey(CommandKey::v));
}

TEST_F(PasterWithoutXTest, PasteGivesCopiedOnlyAndLeavesTheTextOnTheClipboard)
{
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "with restore" : "without restore");
        QGuiApplication::clipboard()->setText(QStringLiteral("A"));

        EXPECT_EQ(m_rig->paste(QStringLiteral("コピーのみ"), restore), PasteResult::copiedOnly);

        EXPECT_EQ(clipboardText(), "コピーのみ");
        // Nothing is left to write the previous text back over it.
        EXPECT_FALSE(m_rig->paster.restorePending());
    }
}

TEST(X11ConnectionErrorTrap, TurnsAFailedRequestIntoAResultForItsOwnConnectionOnly)
{
    auto first = X11Connection::open();
    auto second = X11Connection::open();
    ASSERT_TRUE(first && second);
    auto* firstDisplay = static_cast<Display*>(first->handle());
    XWindowAttributes attributes;

    X11Connection::ErrorTrap outer(*first);
    {
        X11Connection::ErrorTrap inner(*second);
        // No client owns window 1; without a trap Xlib would end the process here.
        XGetWindowAttributes(firstDisplay, 1, &attributes);
        EXPECT_TRUE(inner.sync());
    }
    EXPECT_FALSE(outer.sync());
    EXPECT_EQ(outer.firstErrorCode(), BadWindow);

    X11Connection::ErrorTrap later(*first);
    EXPECT_TRUE(later.sync());
}

// Swaps the keysyms of two keys in the server's keyboard mapping, as a layout change
// does, and swaps them back at the end.
class SwappedKeys {
public:
    SwappedKeys(KeySym a, KeySym b)
        : m_connection(X11Connection::open())
        , m_display(static_cast<Display*>(m_connection->handle()))
        , m_a(XKeysymToKeycode(m_display, a))
        , m_b(XKeysymToKeycode(m_display, b))
    {
        swap();
    }
    ~SwappedKeys() { swap(); }

private:
    void swap()
    {
        int perCode = 0;
        KeySym* a = XGetKeyboardMapping(m_display, m_a, 1, &perCode);
        std::vector<KeySym> symsA(a, a + perCode);
        XFree(a);
        KeySym* b = XGetKeyboardMapping(m_display, m_b, 1, &perCode);
        std::vector<KeySym> symsB(b, b + perCode);
        XFree(b);
        XChangeKeyboardMapping(m_display, m_a, perCode, symsB.data(), 1);
        XChangeKeyboardMapping(m_display, m_b, perCode, symsA.data(), 1);
        XSync(m_display, False);
    }

    std::unique_ptr<X11Connection> m_connection;
    Display* m_display;
    KeyCode m_a;
    KeyCode m_b;
};

TEST(PasterAfterLayoutChange, PasteFindsTheKeyThatNowCarriesV)
{
    X11PasterRig rig(X11Connection::open());
    ASSERT_EQ(rig.paste(QStringLiteral("前"), false), PasteResult::pasted); // keymap now cached
    SwappedKeys swapped(XK_v, XK_b);
    QTest::qWait(100);
    PasteTargetProcess target;
    ASSERT_TRUE(target.startLineEdit());

    ASSERT_EQ(rig.paste(QStringLiteral("配置変更後"), false), PasteResult::pasted);

    EXPECT_TRUE(target.waitForText(QStringLiteral("配置変更後"))) << target.text().toStdString();
}

} // namespace
