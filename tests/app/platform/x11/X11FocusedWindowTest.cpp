// test-labels: x11
#include "platform/x11/X11FocusedWindow.h"
#include "platform/x11/X11Connection.h"
#include "support/X11TestClient.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Class = std::pair<QByteArray, QByteArray>;

std::string describe(const std::optional<WindowClass>& found)
{
    return found ? (found->instance + QLatin1Char('/') + found->className).toStdString()
                 : std::string("<none>");
}

// How the focus sits among the other program's windows.
enum class Layout {
    focusOnClassedTopLevel,
    focusOnChildOfClassedTopLevel,
    focusOnGrandchildOfClassedTopLevel,
    focusOnTopLevelWithoutClass,
    focusOnRootWithActiveWindow,
    focusIsPointerRootWithActiveWindow,
    focusOnFrameAroundActiveClient,
    focusOnRootWithoutActiveWindow,
    activeWindowVanished,
};

TEST(FocusedWindowClass, FindsTheClassOfTheTopLevelThatHasTheFocus)
{
    struct Case {
        const char* what;
        Layout layout;
        const char* expected;
    };
    const Case cases[] = {
        {"focus on a top-level with a class", Layout::focusOnClassedTopLevel, "xterm/XTerm"},
        {"focus on a child", Layout::focusOnChildOfClassedTopLevel, "xterm/XTerm"},
        {"focus two levels down", Layout::focusOnGrandchildOfClassedTopLevel, "xterm/XTerm"},
        {"a window without WM_CLASS", Layout::focusOnTopLevelWithoutClass, "<none>"},
        {"focus on the root", Layout::focusOnRootWithActiveWindow, "konsole/konsole"},
        {"focus follows the pointer", Layout::focusIsPointerRootWithActiveWindow,
            "konsole/konsole"},
        {"focus on a window manager's frame", Layout::focusOnFrameAroundActiveClient,
            "konsole/konsole"},
        {"no focus and no active window", Layout::focusOnRootWithoutActiveWindow, "<none>"},
        {"the active window is gone", Layout::activeWindowVanished, "<none>"},
    };
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        X11TestClient other;
        const Class xterm{"xterm", "XTerm"};
        const Class konsole{"konsole", "konsole"};
        switch (c.layout) {
        case Layout::focusOnClassedTopLevel:
            other.focus(other.createWindow(xterm));
            break;
        case Layout::focusOnChildOfClassedTopLevel:
            other.focus(other.createWindow(std::nullopt, other.createWindow(xterm)));
            break;
        case Layout::focusOnGrandchildOfClassedTopLevel: {
            auto child = other.createWindow(std::nullopt, other.createWindow(xterm));
            other.focus(other.createWindow(std::nullopt, child));
            break;
        }
        case Layout::focusOnTopLevelWithoutClass:
            other.focus(other.createWindow(std::nullopt));
            break;
        case Layout::focusOnRootWithActiveWindow:
            other.setActiveWindow(other.createWindow(konsole));
            other.focus(other.root());
            break;
        case Layout::focusIsPointerRootWithActiveWindow:
            other.setActiveWindow(other.createWindow(konsole));
            other.focus(X11TestClient::pointerRoot);
            break;
        case Layout::focusOnFrameAroundActiveClient: {
            auto frame = other.createWindow(std::nullopt);
            other.setActiveWindow(other.createWindow(konsole, frame));
            other.focus(frame);
            break;
        }
        case Layout::focusOnRootWithoutActiveWindow:
            other.focus(other.root());
            break;
        case Layout::activeWindowVanished: {
            auto window = other.createWindow(konsole);
            other.setActiveWindow(window);
            other.destroyWindow(window);
            other.focus(other.root());
            break;
        }
        }

        EXPECT_EQ(describe(focusedWindowClass(*connection)), c.expected);
    }
}

} // namespace
