#include "SingleInstanceGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

void send(const QString& path, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    socket.disconnectFromServer();
}

} // namespace

TEST(SingleInstanceGuard, ASecondCopyActivatesTheFirst)
{
    QTemporaryDir runtime;
    SingleInstanceGuard first(runtime.path());
    ASSERT_FALSE(first.activateExistingInstance());
    ASSERT_TRUE(first.isListening());
    EXPECT_TRUE(QFileInfo(first.socketPath()).fileName().startsWith("app.vocapel.Vocapel."));
    // Only the owner may connect.
    EXPECT_EQ(QFile::permissions(first.socketPath())
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());

    QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard second(runtime.path());
    EXPECT_TRUE(second.activateExistingInstance());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceGuard, OnlyTheActivateRequestCounts)
{
    QTemporaryDir runtime;
    SingleInstanceGuard guard(runtime.path());
    ASSERT_FALSE(guard.activateExistingInstance());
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
    EXPECT_FALSE(guard.activateExistingInstance());
    EXPECT_TRUE(guard.isListening());
    SingleInstanceGuard later(runtime.path());
    EXPECT_TRUE(later.activateExistingInstance());
}

TEST(SingleInstanceGuard, TheSocketGoesWithTheCopy)
{
    QTemporaryDir runtime;
    {
        SingleInstanceGuard guard(runtime.path());
        ASSERT_FALSE(guard.activateExistingInstance());
    }
    SingleInstanceGuard next(runtime.path());
    EXPECT_FALSE(next.activateExistingInstance());
}
