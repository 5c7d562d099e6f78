#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vocapel {
class X11Connection;
}

namespace vocapel::test {

// What a test reads of a display's windows as a window manager keeps them, and what it asks
// of the manager as a pager, a task bar or the user's mouse does: over a connection of its
// own. Window ids are X window ids; the header stays free of Xlib.
class DesktopWindows {
public:
    using WindowId = unsigned long;

    // `display`: ":N"; empty for $DISPLAY.
    explicit DesktopWindows(const QString& display = {});
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    bool isOpen() const { return m_connection != nullptr; }

    // The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING).
    std::vector<WindowId> stacking() const;
    // Whether `above` lies above `below` in that stack, both being managed.
    bool stackedAbove(WindowId above, WindowId below) const;
    WindowId activeWindow() const;
    // The managed windows of process `pid` whose type is `type`, bottom first.
    std::vector<WindowId> windowsOf(qint64 pid, const char* type) const;
    qint64 pid(WindowId window) const;
    // Whether the window's first type (the one a window manager goes by) is `type`, such as
    // "_NET_WM_WINDOW_TYPE_DIALOG".
    bool hasType(WindowId window, const char* type) const;
    std::optional<WindowId> transientFor(WindowId window) const;
    // The window's rectangle on the screen, without the frame.
    QRect frame(WindowId window) const;

    // A window of the test's own, which the window manager manages, raises and focuses.
    WindowId createOtherWindow(const QRect& where);
    // Asks the window manager to activate `window`, as a pager does.
    void activate(WindowId window);
    // Activates `window` once the window manager manages it, asking again until it is
    // active: a request for a window not managed yet is dropped.
    bool activateAndWait(WindowId window, int timeoutMs);
    // Asks the window manager to close `window` (_NET_CLOSE_WINDOW), as a task bar's or a
    // window list's "close" does; the manager sends the window WM_DELETE_WINDOW.
    void requestClose(WindowId window);
    // Moves the pointer to `where` on the screen and clicks the left button there.
    bool clickAt(const QPoint& where) const;
    // Presses keys as a keyboard does, in xdotool's words ({"key", "Return"}).
    bool press(const QStringList& arguments) const;

private:
    std::unique_ptr<X11Connection> m_connection;
    QString m_display;
};

} // namespace vocapel::test
