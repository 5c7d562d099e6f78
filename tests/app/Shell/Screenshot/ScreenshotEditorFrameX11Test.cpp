// test-labels: x11
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Views/Screenshot/ScreenshotEditorTextLabel.h"
#include "Views/Screenshot/ScreenshotEditorView.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"
#include "fakes/ScriptedAlerts.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WindowManagerDisplay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// The editor window under a real window manager, whose title bar and borders are known to
// the program only from the manager: the cases run in a child process on a server of their
// own with openbox (WindowManagerDisplay).

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_EDITOR_FRAME_DISPLAY_CHILD";
constexpr QSize screenSize{1280, 800};
constexpr int dockHeight = 40;

// ---- The child ----

// A panel along the bottom of the screen that the window manager keeps free, as a desktop's
// task bar does; gone with the connection.
class BottomDock {
public:
    BottomDock()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        const Window root = DefaultRootWindow(m_display);
        const Window dock = XCreateSimpleWindow(m_display, root, 0,
            screenSize.height() - dockHeight, screenSize.width(), dockHeight, 0, 0, 0x336699);
        const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(m_display, dock, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False),
            XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
        // Left, right, top, bottom, then the start and end of each edge's span.
        const long strut[12] = {0, 0, 0, dockHeight, 0, 0, 0, 0, 0, 0, 0, screenSize.width() - 1};
        XChangeProperty(m_display, dock, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
            XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(m_display, dock, XInternAtom(m_display, "_NET_WM_STRUT", False),
            XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
        XMapWindow(m_display, dock);
        XFlush(m_display);
    }
    ~BottomDock()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    BottomDock(const BottomDock&) = delete;
    BottomDock& operator=(const BottomDock&) = delete;

    bool isShown() const { return m_display != nullptr; }

private:
    Display* m_display;
};

// The rectangle the window manager's frame of `window` takes on the screen (y down): its
// top-level ancestor below the root.
QRect managerFrame(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    Window current = window;
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        current = parent;
    }
    QRect frame;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, current, &attributes))
        frame = QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width);
    XCloseDisplay(display);
    return frame;
}

QImage capture(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The status line's label of the open editor.
ScreenshotEditorTextLabel* statusLine(ScreenshotEditorWindowController& controller)
{
    auto* view = controller.window()->findChild<ScreenshotEditorView*>();
    if (!view)
        return nullptr;
    for (auto* label : view->findChildren<ScreenshotEditorTextLabel*>()) {
        if (label->text() == view->statusText())
            return label;
    }
    return nullptr;
}

// Whether the screen shows `window`'s own rendering of `area` (window coordinates), pixel
// for pixel within a small tolerance.
bool screenShows(QWidget& window, const QRect& area)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint topLeft = window.mapToGlobal(area.topLeft());
    const QImage shown
        = screen->grabWindow(0, topLeft.x(), topLeft.y(), area.width(), area.height()).toImage();
    const QImage own = window.grab(area).toImage();
    if (shown.size() != own.size())
        return false;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            if (!colorNear(shown.pixelColor(x, y), own.pixelColor(x, y), 2))
                return false;
        }
    }
    return true;
}

class EditorFrameOnDisplay : public ::testing::Test {
public:
    void TestBody() override
    {
        BottomDock dock;
        ASSERT_TRUE(dock.isShown());
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available(0, 0, screenSize.width(), screenSize.height() - dockHeight);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return screen->availableGeometry() == available; }, 10000))
            << ::testing::PrintToString(screen->availableGeometry());

        TestClock clock;
        ScreenshotEditorWindowController controller{
            std::make_shared<FakeScreenshotEditorExporter>(), std::make_shared<FakeClock>(clock),
            std::make_shared<ScriptedAlerts>()};
        // A capture of the whole screen, as a drag from corner to corner gives it.
        controller.open(
            capture(screenSize - QSize(1, 1)), ScreenshotFormat::png, QStringLiteral("shot"),
            [](ScreenshotEditorExportEvent) {}, [](const QString&) {});
        QWidget* window = controller.window();
        ASSERT_NE(window, nullptr);
        // Framed by the manager: its title bar lies above the content.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window->isVisible()
                    && managerFrame(window->winId()).top() < window->geometry().top();
            },
            10000));

        QRect frame;
        const bool inside = QTest::qWaitFor(
            [&] {
                frame = managerFrame(window->winId());
                return available.contains(frame) && frame.contains(window->geometry());
            },
            10000);
        EXPECT_TRUE(inside) << "frame " << ::testing::PrintToString(frame) << ", content "
                            << ::testing::PrintToString(window->geometry()) << ", free area "
                            << ::testing::PrintToString(available);

        ScreenshotEditorTextLabel* line = statusLine(controller);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->text().startsWith(QStringLiteral("1279 × 799 px ／ ")))
            << line->text().toStdString();
        const QRect lineOnScreen(line->mapToGlobal(QPoint()), line->size());
        EXPECT_TRUE(available.contains(lineOnScreen)) << ::testing::PrintToString(lineOnScreen);
        const QRect lineInWindow(line->mapTo(window, QPoint()), line->size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return screenShows(*window, lineInWindow); }, 10000))
            << "the status line is on the screen as the window draws it";
    }
};

[[maybe_unused]] const bool childCasesRegistered = [] {
    if (!qEnvironmentVariableIsSet(childVariable))
        return false;
    ::testing::RegisterTest("EditorFrameOnDisplay", "AWholeScreenCaptureFitsItsFrameInTheFreeArea",
        nullptr, nullptr, __FILE__, __LINE__,
        []() -> ::testing::Test* { return new EditorFrameOnDisplay; });
    return true;
}();

// ---- The parent ----

TEST(ScreenshotEditorFrameX11Test, AWholeScreenCaptureFitsItsFrameInTheFreeArea)
{
    WindowManagerDisplay display(screenSize);
    ASSERT_TRUE(display.isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run = display.runChild(childVariable,
        QStringLiteral("EditorFrameOnDisplay.AWholeScreenCaptureFitsItsFrameInTheFreeArea"));
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

} // namespace
