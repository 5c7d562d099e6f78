#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel::test {

// A text field in another process with the keyboard focus: the application that paste
// and capture tests type into. The program reports its field on stdout ("ready",
// "changed<TAB>text", "final<TAB>text" when stdin closes); see tests/helpers/pastetarget.
class PasteTargetProcess {
public:
    PasteTargetProcess() = default;
    ~PasteTargetProcess();
    PasteTargetProcess(const PasteTargetProcess&) = delete;
    PasteTargetProcess& operator=(const PasteTargetProcess&) = delete;

    // The Qt helper: a QLineEdit holding `text`, all of it selected when `select`.
    bool startLineEdit(const QString& text = {}, bool select = false);
    // A Tk Entry run by python3: a toolkit that shares no code with ours.
    bool startTkEntry();

    // Waits until the field shows exactly `text`.
    bool waitForText(const QString& text, int timeoutMs = 10000);
    // Closes the program's stdin and returns the text its field held when it exited.
    std::optional<QString> finish();
    // What the field showed at its last change.
    QString text() const { return m_text; }

private:
    bool start(const QString& program, const QStringList& arguments);
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QString m_text;
    std::optional<QString> m_final;
};

} // namespace vocapel::test
