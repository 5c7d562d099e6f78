#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace vocapel::test {

// A client connection of the test's own to the test display: the "other program" whose
// windows take the keyboard focus and receive posted keys. Window ids are X window ids;
// the header stays free of Xlib. Everything it changed on the server (windows, focus,
// the root's _NET_ACTIVE_WINDOW) is undone when it is destroyed.
class X11TestClient {
public:
    static constexpr unsigned long pointerRoot = 1;

    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    // The Xlib display, for the few requests a test makes itself.
    void* display() const { return m_display; }
    unsigned long root() const;

    // A mapped window inside `parent` (the root when 0), with the two WM_CLASS strings
    // when given. Its key presses are recorded.
    unsigned long createWindow(const std::optional<std::pair<QByteArray, QByteArray>>& windowClass,
        unsigned long parent = 0);
    void destroyWindow(unsigned long window);
    // Gives `window` (or pointerRoot, or the root) the keyboard focus.
    void focus(unsigned long window);
    // What a window manager announces as the active window.
    void setActiveWindow(unsigned long window);

    // The keys pressed in this client's windows since the last call, such as
    // "Control+Shift+v" (the unshifted keysym; modifier keys themselves left out). Every
    // request any client sent before the call has been handled by the server by then.
    QStringList takeKeyPresses();

private:
    void* m_display;
    std::vector<unsigned long> m_windows;
};

} // namespace vocapel::test
