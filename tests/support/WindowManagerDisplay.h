#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace vocapel::test {

// An X server of the test's own with an EWMH window manager (openbox) on it, so that
// frames, focus, activation and placement are a desktop's; the shared display of the other
// window tests keeps no window manager. Qt's windows stay on the display the process
// started with: a test runs its cases in a child process of its own executable on this
// server, which registers them only when the variable it is given is set.
class WindowManagerDisplay {
public:
    // Starts the server with one screen of `screen` pixels and the manager on it.
    explicit WindowManagerDisplay(QSize screen);
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    // Whether the server runs and the manager has announced itself on it.
    bool isReady() const { return m_ready; }
    // Such as ":7".
    QString name() const { return m_name; }

    struct ChildRun {
        bool ended = false;
        bool passed = false;
        QString output;
    };
    // Runs this executable with `--gtest_filter=<filter>` on the display, with
    // `childVariable` set to 1, and waits until it has ended. It passed when it exited
    // normally with status 0 after running exactly one test.
    ChildRun runChild(const char* childVariable, const QString& filter) const;

private:
    QProcess m_server;
    QProcess m_manager;
    QString m_name;
    bool m_ready = false;
};

} // namespace vocapel::test
