// The desktop program at rest: CPU time of the running executable over 60 s after its
// launch (the 20 Hz tick is running), as a share of one core. Target: below 1 %.
// Run with a display, for example: scripts/with-test-services build/bench/idle_cpu
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

// utime + stime of the process, in clock ticks; -1 when it cannot be read.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name may hold blanks; the fields after its closing parenthesis count.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"home", "data", "config", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(folder));
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings(root.filePath(QStringLiteral("config/Vocapel/Vocapel.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("hasShownInitialAPIKeyPrompt"), true);

    QProcess vocapel;
    vocapel.setProcessEnvironment(environment);
    vocapel.start(QStringLiteral(VOCAPEL_EXECUTABLE), {});
    if (!vocapel.waitForStarted(10000)) {
        std::fprintf(stderr, "idle_cpu: vocapel did not start\n");
        return 1;
    }
    // Let the launch settle before measuring.
    QThread::sleep(5);
    const long long before = cpuTicks(vocapel.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(60);
    const long long after = cpuTicks(vocapel.processId());
    const double seconds = wall.elapsed() / 1000.0;
    vocapel.terminate();
    vocapel.waitForFinished(10000);
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "idle_cpu: vocapel ended early\n");
        return 1;
    }
    const double share = double(after - before) / double(::sysconf(_SC_CLK_TCK)) / seconds;
    std::printf(
        "idle_cpu: %.3f %% of one core over %.1f s (target < 1 %%)\n", share * 100, seconds);
    return share < 0.01 ? 0 : 1;
}
