#include "platform/posix/CrashLogWriter.h"

#include "Reports/CrashReportPrompt.h"

#include "support/EnvironmentValue.h"
#include "support/FileMode.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QString crashingChild = QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/crashingchild");

} // namespace

TEST(CrashLogWriter, FatalSignalLeavesAnOwnerOnlyLogWithBacktraceThatTheNextLaunchFinds)
{
    struct Case {
        const char* how;
        int signal;
        const char* signalName;
    };
    const Case cases[] = {
        {"abort", SIGABRT, "SIGABRT"},
        {"segv", SIGSEGV, "SIGSEGV"},
        // Only a handler on its own stack survives this one.
        {"overflow", SIGSEGV, "SIGSEGV"},
        {"fpe", SIGFPE, "SIGFPE"},
        {"ill", SIGILL, "SIGILL"},
        {"bus", SIGBUS, "SIGBUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // Folders the writer has to make itself.
        const QString folder = root.filePath(QStringLiteral("state/Vocapel/DiagnosticReports"));
        const QDateTime before
            = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);

        QProcess child;
        child.start(crashingChild, {folder, QString::fromUtf8(c.how)});
        ASSERT_TRUE(child.waitForStarted());
        const auto pid = qint32(child.processId());
        ASSERT_TRUE(child.waitForFinished(60000));

        // The signal still ends the process as it would have without the handler.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(child.exitCode(), c.signal);
        const QString path = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        const QString name = QFileInfo(path).fileName();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
        EXPECT_TRUE(QRegularExpression(
            QStringLiteral("^Vocapel-\\d{4}-\\d\\d-\\d\\d-\\d{6}-%1\\.ips$").arg(pid))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_EQ(fileModeOf(path), 0600);
        EXPECT_EQ(fileModeOf(root.filePath(QStringLiteral("state"))), 0700);
        EXPECT_EQ(fileModeOf(folder), 0700);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("Process: Vocapel [%1]\n").arg(pid)));
        EXPECT_TRUE(text.contains(QStringLiteral("Version: 9.8.7\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Signal: %1 (%2)\n")
                                      .arg(QString::fromUtf8(c.signalName))
                                      .arg(c.signal)));
        const qsizetype trace = text.indexOf(QStringLiteral("\nBacktrace:\n"));
        ASSERT_GE(trace, 0);
        // Frames of the crashed program itself, written by backtrace_symbols_fd.
        EXPECT_TRUE(text.mid(trace).contains(QStringLiteral("crashingchild(")))
            << text.toStdString();

        const QSettings defaults(
            root.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        const auto pending = CrashReportPrompt::pending(
            RunningMarker{before, QStringLiteral("9.8.7"), pid}, defaults, folder);
        ASSERT_TRUE(pending.has_value());
        EXPECT_EQ(QFileInfo(pending->file).fileName(), name);
        EXPECT_EQ(pending->marker.pid, pid);
    }
}

TEST(CrashLogWriter, LogNameCarriesTheLaunchTimeAndPid)
{
    const QDateTime launched(QDate(2025, 1, 31), QTime(9, 15, 2));
    EXPECT_EQ(CrashLogWriter::fileName(launched, 4242),
        QStringLiteral("Vocapel-2025-01-31-091502-4242.ips"));
}

TEST(CrashLogWriter, FolderFollowsXdgStateHome)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> value;
        QString expected;
    };
    const QString fallback
        = QDir::homePath() + QStringLiteral("/.local/state/Vocapel/DiagnosticReports");
    const Case cases[] = {
        {"set", QByteArray("/var/tmp/st"), QStringLiteral("/var/tmp/st/Vocapel/DiagnosticReports")},
        {"unset", std::nullopt, fallback},
        {"empty", QByteArray(""), fallback},
        {"relative", QByteArray("state"), fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentValue scoped("XDG_STATE_HOME", c.value);
        EXPECT_EQ(CrashLogWriter::defaultDirectory(), c.expected);
    }
}

TEST(CrashLogWriter, FolderThatCannotBeMadeInstallsNothing)
{
    QTemporaryDir root;
    QFile blocker(root.filePath(QStringLiteral("state")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct sigaction before { };
    ASSERT_EQ(::sigaction(SIGSEGV, nullptr, &before), 0);

    EXPECT_EQ(CrashLogWriter::install(root.filePath(QStringLiteral("state/Vocapel")),
                  QDateTime::currentDateTimeUtc(), QStringLiteral("1")),
        QString());

    struct sigaction after { };
    ASSERT_EQ(::sigaction(SIGSEGV, nullptr, &after), 0);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}
