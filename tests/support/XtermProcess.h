#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vocapel::test {

// An xterm on the test display running a shell command, its window found and given the
// keyboard focus: the terminal emulator that paste and capture tests type into.
class XtermProcess {
public:
    XtermProcess() = default;
    ~XtermProcess();
    XtermProcess(const XtermProcess&) = delete;
    XtermProcess& operator=(const XtermProcess&) = delete;

    // Starts `xterm -e sh -c <command>` in UTF-8 mode and waits until its window is
    // mapped and has the keyboard focus.
    bool start(const QString& command);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Selects the text of the screen's first line by dragging the mouse over it.
    void selectFirstLine();

private:
    QProcess m_process;
    QString m_title;
    unsigned long m_window = 0;
};

} // namespace vocapel::test
