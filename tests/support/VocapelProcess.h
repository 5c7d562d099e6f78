#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class QProcess;

namespace vocapel::test {

// One run of the built `vocapel` executable.
struct VocapelRun {
    // False when the process could not start or did not end in time (it is then killed).
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    std::chrono::milliseconds elapsed{0};

    // Standard output as text, split at line feeds, without the empty piece after the last.
    QStringList lines() const;
};

// The path of the executable in the build tree.
QString vocapelExecutable();

// The test's environment with a home, data, configuration and state folder of its own under
// `root`, no provider origins from outside and numbers formatted the German way (so any
// locale-dependent formatting shows). The keyring's session bus is kept.
QProcessEnvironment vocapelEnvironment(const QString& root);

// The program's data directory in such an environment.
QString vocapelDataDirectory(const QString& root);

// Runs the executable with the argument list (the program path is added) and waits.
VocapelRun runVocapel(const QStringList& arguments, const QProcessEnvironment& environment,
    std::chrono::milliseconds timeout = std::chrono::seconds(60));
// The same with the executable at `program`, such as a copy of it elsewhere.
VocapelRun runVocapelAt(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment,
    std::chrono::milliseconds timeout = std::chrono::seconds(60));

// A graphical run of the executable that the test drives while it runs: it waits for lines
// in the program's log, then ends it as a session ends programs (SIGTERM). The process is
// killed when the object goes before it ended.
class RunningVocapel {
public:
    RunningVocapel(const QStringList& arguments, const QProcessEnvironment& environment);
    ~RunningVocapel();
    RunningVocapel(const RunningVocapel&) = delete;
    RunningVocapel& operator=(const RunningVocapel&) = delete;

    bool started() const;
    qint64 pid() const;
    // The files the process has mapped (its executable and every library), each once.
    QStringList mappedFiles() const;
    // Waits until the file at `logPath` holds a line containing `text` (or the process ends).
    bool waitForLogLine(const QString& logPath, const QString& text,
        std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Waits for the process to end by itself.
    VocapelRun waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Sends SIGTERM and waits for the end.
    VocapelRun quit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace vocapel::test
