#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace vocapel::test {

// An X server of its own (Xvfb on a free display) with an EWMH window manager (openbox), so
// that windows are placed, decorated, maximized and focused as on a desktop, while the shared
// display of the other window tests keeps no window manager. Qt's windows stay on the
// display the process started with: a test runs its cases in child processes of its own
// executable on this server, each told by an environment variable that it is that child.
class WindowManagerDisplay {
public:
    explicit WindowManagerDisplay(QSize screen);
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    // Whether the server runs and the window manager has announced itself on it.
    bool isReady() const { return m_ready; }
    // Adds a panel along the bottom of the screen, `height` high, as a desktop's task bar
    // is: a dock window that reserves its strip (_NET_WM_STRUT_PARTIAL), so the window
    // manager leaves it out of the work area. It stays until the server goes. Whether the
    // manager's work area has shrunk by it.
    bool addBottomPanel(int height);
    // ":N"
    QString name() const { return m_name; }

    struct ChildRun {
        bool ended = false;
        QProcess::ExitStatus exitStatus = QProcess::NormalExit;
        int exitCode = -1;
        QString output;
        // One test ran and passed.
        bool passed() const;
    };
    // Runs this executable with "--gtest_filter=`test`" on the display, with the variable
    // `childVariable` set to 1, and waits until it ends.
    ChildRun runChild(const char* childVariable, const QString& test) const;

private:
    QSize m_screen;
    // The panel's own connection: its window lives as long as the connection does.
    void* m_panelConnection = nullptr;
    QProcess m_server;
    QProcess m_manager;
    QString m_name;
    bool m_ready = false;
};

} // namespace vocapel::test
