#include "support/PasteTargetProcess.h"

#include <QFileInfo>
#include <QTest>

namespace vocapel::test {

namespace {

const char* const tkEntryScript = R"(
import os, sys, tkinter

def report(kind, text=None):
    line = kind if text is None else kind + "\t" + text
    sys.stdout.buffer.write((line + "\n").encode("utf-8"))
    sys.stdout.flush()

root = tkinter.Tk()
root.title("tk-entry")
value = tkinter.StringVar(root, "")
entry = tkinter.Entry(root, textvariable=value, width=40)
entry.pack()
value.trace_add("write", lambda *args: report("changed", value.get()))

def read_stdin(fd, mask):
    if not os.read(fd, 4096):
        root.tk.deletefilehandler(fd)
        report("final", value.get())
        root.destroy()

def wait_for_focus():
    if root.focus_get() is entry:
        report("ready")
    else:
        entry.focus_force()
        root.after(20, wait_for_focus)

root.tk.createfilehandler(sys.stdin.fileno(), tkinter.READABLE, read_stdin)
root.after(20, wait_for_focus)
root.mainloop()
)";

} // namespace

PasteTargetProcess::~PasteTargetProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool PasteTargetProcess::startLineEdit(const QString& text, bool select)
{
    QStringList arguments{QStringLiteral("--text"), text};
    if (select)
        arguments << QStringLiteral("--select");
    return start(QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/pastetarget"), arguments);
}

bool PasteTargetProcess::startTkEntry()
{
    // The distribution's interpreter is the one python3-tk belongs to; a python3 found
    // first on PATH may be another installation, or a slow wrapper script.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        python = QStringLiteral("python3");
    return start(python, {QStringLiteral("-c"), QString::fromUtf8(tkEntryScript)});
}

bool PasteTargetProcess::start(const QString& program, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    // Generous: starting an interpreter and a toolkit takes long on a loaded machine.
    return QTest::qWaitFor([this] { return m_ready; }, 30000);
}

bool PasteTargetProcess::waitForText(const QString& text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_text == text; }, timeoutMs);
}

std::optional<QString> PasteTargetProcess::finish()
{
    m_process.closeWriteChannel();
    (void)QTest::qWaitFor([this] { return m_final.has_value(); }, 5000);
    m_process.waitForFinished(5000);
    return m_final;
}

void PasteTargetProcess::readLines()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QString line = QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
        QString kind = line.section(QLatin1Char('\t'), 0, 0);
        QString text = line.section(QLatin1Char('\t'), 1);
        if (kind == QLatin1String("ready"))
            m_ready = true;
        else if (kind == QLatin1String("changed"))
            m_text = text;
        else if (kind == QLatin1String("final"))
            m_final = text;
    }
}

} // namespace vocapel::test
