#include "VocapelProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <signal.h>

namespace vocapel::test {

QStringList VocapelRun::lines() const
{
    QStringList result = QString::fromUtf8(standardOutput).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QString vocapelExecutable()
{
    return QStringLiteral(VOCAPEL_BINARY_DIR "/app/vocapel");
}

QProcessEnvironment vocapelEnvironment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir base(root);
    const QString home = base.filePath(QStringLiteral("home"));
    const QString data = base.filePath(QStringLiteral("data"));
    const QString config = base.filePath(QStringLiteral("config"));
    const QString state = base.filePath(QStringLiteral("state"));
    for (const QString& folder : {home, data, config, state})
        QDir().mkpath(folder);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    for (const char* name :
        {"VOCAPEL_GEMINI_ORIGIN", "VOCAPEL_GEMINI_LIVE_ORIGIN", "VOCAPEL_OPENAI_ORIGIN"})
        environment.remove(QString::fromLatin1(name));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("de_DE.UTF-8"));
    return environment;
}

QString vocapelDataDirectory(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("data/Vocapel"));
}

namespace {

// Waits for the end (killing the process after `timeout`) and collects what it left;
// `timer` runs since the start.
VocapelRun finish(QProcess& process, std::chrono::milliseconds timeout, const QElapsedTimer& timer)
{
    VocapelRun run;
    run.finished
        = process.state() == QProcess::NotRunning || process.waitForFinished(int(timeout.count()));
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.elapsed = std::chrono::milliseconds(timer.elapsed());
    run.exitCode
        = run.finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

} // namespace

VocapelRun runVocapel(const QStringList& arguments, const QProcessEnvironment& environment,
    std::chrono::milliseconds timeout)
{
    return runVocapelAt(vocapelExecutable(), arguments, environment, timeout);
}

VocapelRun runVocapelAt(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment, std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    return finish(process, timeout, timer);
}

RunningVocapel::RunningVocapel(const QStringList& arguments, const QProcessEnvironment& environment)
    : m_process(std::make_unique<QProcess>())
{
    m_process->setProcessEnvironment(environment);
    m_process->start(vocapelExecutable(), arguments);
    m_process->waitForStarted(10000);
}

RunningVocapel::~RunningVocapel()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool RunningVocapel::started() const
{
    return m_process->state() != QProcess::NotRunning
        || m_process->exitStatus() == QProcess::NormalExit;
}

qint64 RunningVocapel::pid() const
{
    return m_process->processId();
}

QStringList RunningVocapel::mappedFiles() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // address perms offset device inode path
        const qsizetype slash = line.indexOf(" /");
        if (slash < 0)
            continue;
        const QString file = QString::fromUtf8(line.mid(slash + 1).trimmed());
        if (!files.contains(file))
            files.append(file);
    }
    return files;
}

bool RunningVocapel::waitForLogLine(
    const QString& logPath, const QString& text, std::chrono::milliseconds timeout)
{
    bool found = false;
    QTest::qWaitFor(
        [&] {
            QFile log(logPath);
            found
                = log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text);
            return found || m_process->state() == QProcess::NotRunning;
        },
        int(timeout.count()));
    return found;
}

VocapelRun RunningVocapel::waitForExit(std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    return finish(*m_process, timeout, timer);
}

VocapelRun RunningVocapel::quit(std::chrono::milliseconds timeout)
{
    if (m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), SIGTERM);
    return waitForExit(timeout);
}

} // namespace vocapel::test
