#include "Launch/SingleInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vocapel;
using namespace std::chrono_literals;
using Claim = SingleInstanceGuard::Claim;

namespace {

const QString helper = QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/instanceguard");
// A user id that is not the test's.
constexpr uid_t otherUid = 65534;

void send(const QString& path, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    socket.disconnectFromServer();
}

// The next line the process prints, without its line feed; empty when none comes.
QString nextLine(QProcess& process)
{
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000))
            return {};
    }
    return QString::fromLocal8Bit(process.readLine()).chopped(1);
}

// Log lines a guard wrote.
struct LogLines {
    QStringList lines;
    SingleInstanceGuard::LogSink sink()
    {
        return [this](const QString& line) { lines.append(line); };
    }
    bool contains(const QString& text) const
    {
        return std::any_of(
            lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
    }
};

} // namespace

TEST(SingleInstanceGuard, ASecondCopyActivatesTheFirst)
{
    QTemporaryDir runtime;
    SingleInstanceGuard first(runtime.path());
    ASSERT_EQ(first.claim(), Claim::primary);
    ASSERT_TRUE(first.isListening());
    EXPECT_TRUE(QFileInfo(first.socketPath()).fileName().startsWith("app.vocapel.Vocapel."));
    // Only the owner may connect.
    EXPECT_EQ(QFile::permissions(first.socketPath())
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());

    QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard second(runtime.path());
    EXPECT_EQ(second.claim(), Claim::activated);
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceGuard, OnlyTheActivateRequestCounts)
{
    QTemporaryDir runtime;
    SingleInstanceGuard guard(runtime.path());
    ASSERT_EQ(guard.claim(), Claim::primary);
    QSignalSpy activations(&guard, &SingleInstanceGuard::activationRequested);
    send(guard.socketPath(), "quit\n");
    send(guard.socketPath(), "activate now\n");
    send(guard.socketPath(), QByteArray(500, 'a'));
    send(guard.socketPath(), SingleInstanceGuard::activateMessage());
    ASSERT_TRUE(activations.wait(5000));
    EXPECT_EQ(activations.size(), 1) << "requests are handled in order; only the last counted";
}

TEST(SingleInstanceGuard, AStaleSocketIsReplaced)
{
    QTemporaryDir runtime;
    const QString path = SingleInstanceGuard(runtime.path()).socketPath();
    QFile leftover(path);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstanceGuard guard(runtime.path());
    EXPECT_EQ(guard.claim(), Claim::primary);
    EXPECT_TRUE(guard.isListening());
    SingleInstanceGuard later(runtime.path());
    EXPECT_EQ(later.claim(), Claim::activated);
}

TEST(SingleInstanceGuard, TheSocketGoesWithTheCopy)
{
    QTemporaryDir runtime;
    {
        SingleInstanceGuard guard(runtime.path());
        ASSERT_EQ(guard.claim(), Claim::primary);
    }
    SingleInstanceGuard next(runtime.path());
    EXPECT_EQ(next.claim(), Claim::primary);
    EXPECT_TRUE(next.isListening());
}

TEST(SingleInstanceGuard, AFolderAtTheSocketPathIsLoggedAndStillOnlyOneCopyRuns)
{
    QTemporaryDir runtime;
    LogLines firstLog;
    SingleInstanceGuard first(runtime.path(), firstLog.sink(), 200ms);
    ASSERT_TRUE(QDir().mkdir(first.socketPath()));

    EXPECT_EQ(first.claim(), Claim::primary) << "it holds the lock: no other copy runs";
    EXPECT_FALSE(first.isListening());
    EXPECT_TRUE(firstLog.contains("single instance: listen on " + first.socketPath() + " FAILED"))
        << firstLog.lines.join('\n').toStdString();

    LogLines secondLog;
    SingleInstanceGuard second(runtime.path(), secondLog.sink(), 200ms);
    EXPECT_EQ(second.claim(), Claim::otherCopyRuns);
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(secondLog.contains("single instance: another copy holds " + first.lockPath()))
        << secondLog.lines.join('\n').toStdString();
}

TEST(SingleInstanceGuard, CopiesStartedTogetherLeaveExactlyOnePrimary)
{
    // Separate processes, as the lock is one per process. Each waits for a byte from one
    // named pipe; a single write of one byte for each lets all of them go at once.
    constexpr int rounds = 5;
    constexpr int copies = 6;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir runtime;
        QTemporaryDir gateFolder;
        const QByteArray gate = QFile::encodeName(gateFolder.filePath("start"));
        ASSERT_EQ(::mkfifo(gate.constData(), 0600), 0);
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < copies; ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(helper, {"claim", runtime.path(), QFile::decodeName(gate)});
        }
        for (auto& process : processes) {
            ASSERT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
            ASSERT_EQ(nextLine(*process), "ready");
        }
        const int start = ::open(gate.constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(start, 0);
        ASSERT_EQ(::write(start, QByteArray(copies, 'g').constData(), copies), copies);
        ::close(start);
        int primaries = 0;
        int listening = 0;
        for (auto& process : processes) {
            const QString outcome = nextLine(*process);
            // A copy that found the lock held and no answer in time still ends.
            EXPECT_TRUE(outcome == "primary listening" || outcome == "activated"
                || outcome == "otherCopyRuns")
                << outcome.toStdString() << " / " << process->readAllStandardError().toStdString();
            primaries += outcome.startsWith("primary");
            listening += outcome == "primary listening";
        }
        EXPECT_EQ(primaries, 1);
        EXPECT_EQ(listening, 1);
        for (auto& process : processes) {
            process->closeWriteChannel();
            EXPECT_TRUE(process->waitForFinished(30000));
        }
        if (primaries != 1)
            break;
    }
}

TEST(SingleInstanceGuard, AKilledCopyLeavesNothingThatBlocksTheNext)
{
    QTemporaryDir runtime;
    QProcess killed;
    const QByteArray gate = QFile::encodeName(runtime.filePath("start"));
    ASSERT_EQ(::mkfifo(gate.constData(), 0600), 0);
    killed.start(helper, {"claim", runtime.path(), QFile::decodeName(gate)});
    ASSERT_TRUE(killed.waitForStarted());
    ASSERT_EQ(nextLine(killed), "ready");
    const int start = ::open(gate.constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::write(start, "g", 1), 1);
    ::close(start);
    ASSERT_EQ(nextLine(killed), "primary listening");
    ::kill(pid_t(killed.processId()), SIGKILL);
    ASSERT_TRUE(killed.waitForFinished());

    SingleInstanceGuard next(runtime.path(), {}, 200ms);
    ASSERT_TRUE(QFileInfo::exists(next.lockPath())) << "the killed copy's lock is still there";
    EXPECT_EQ(next.claim(), Claim::primary);
    EXPECT_TRUE(next.isListening());
}

TEST(SingleInstanceGuard, AFolderThatIsNotPrivateIsNotUsed)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther));
    LogLines log;
    SingleInstanceGuard guard(runtime.path(), log.sink());
    EXPECT_EQ(guard.claim(), Claim::unusable);
    EXPECT_FALSE(guard.isListening());
    EXPECT_FALSE(QFileInfo::exists(guard.lockPath()));
    EXPECT_TRUE(log.contains("single instance: runtime folder " + runtime.path()
        + " unusable: "
          "writable by others (mode 0707)"))
        << log.lines.join('\n').toStdString();
}

TEST(SingleInstanceGuard, ASocketFileOfAnotherUserIsNeverSentTheRequest)
{
    QTemporaryDir runtime;
    const QString path = SingleInstanceGuard(runtime.path()).socketPath();
    QLocalServer foreign;
    ASSERT_TRUE(foreign.listen(path));
    // Only root can give a file away; the check itself needs nothing else.
    if (::chown(QFile::encodeName(path).constData(), otherUid, otherUid) != 0)
        GTEST_SKIP() << "chown to another user needs root";

    LogLines log;
    SingleInstanceGuard guard(runtime.path(), log.sink());
    EXPECT_EQ(guard.claim(), Claim::primary) << "it holds the lock";
    EXPECT_FALSE(foreign.waitForNewConnection(0)) << "no connection was made";
    EXPECT_FALSE(guard.isListening()) << "another user's socket is left in place";
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(log.contains("single instance: " + path + " belongs to another user"))
        << log.lines.join('\n').toStdString();
}

TEST(SingleInstanceGuard, AListenerOfAnotherUserIsNeverSentTheRequest)
{
    // The socket file is the test's own; only the peer's credentials tell.
    QTemporaryDir runtime;
    const QString path = SingleInstanceGuard(runtime.path()).socketPath();
    QProcess listener;
    listener.start(helper, {"listen-as", QString::number(otherUid), path});
    ASSERT_TRUE(listener.waitForStarted());
    const QString ready = nextLine(listener);
    if (ready.isEmpty() && listener.waitForFinished() && listener.exitCode() == 3)
        GTEST_SKIP() << "listening as another user needs root";
    ASSERT_EQ(ready, "ready");
    ASSERT_EQ(QFileInfo(path).ownerId(), ::geteuid());

    LogLines log;
    SingleInstanceGuard guard(runtime.path(), log.sink());
    EXPECT_EQ(guard.claim(), Claim::primary) << "it holds the lock";
    EXPECT_FALSE(guard.isListening()) << "the other user's listener is left in place";
    listener.closeWriteChannel();
    EXPECT_EQ(nextLine(listener), "received:");
    EXPECT_TRUE(listener.waitForFinished());
    EXPECT_TRUE(log.contains("single instance: " + path + " belongs to another user"))
        << log.lines.join('\n').toStdString();
}
