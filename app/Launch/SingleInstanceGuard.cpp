#include "SingleInstanceGuard.h"

#include "Foundation/AppIdentity.h"
#include "RuntimeDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vocapel {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int messageLimit = 64;
constexpr unsigned long lockPollMs = 50;

QString pathFor(const QString& runtimeDirectory, const QString& suffix)
{
    return QDir(runtimeDirectory)
        .filePath(AppIdentity::bundleIdentifier() + QStringLiteral(".")
            + QString::number(::getuid()) + suffix);
}

// The user id of the process at the other end of a connected local socket.
std::optional<uid_t> peerUid(qintptr descriptor)
{
#ifdef SO_PEERCRED
    struct ucred credentials { };
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0)
        return std::nullopt;
    return uid;
#endif
}

// Whether something at `path` belongs to another user.
bool ownedByAnotherUser(const QString& path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid != ::geteuid();
}

QString lockErrorText(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::NoError:
        return QStringLiteral("no error");
    case QLockFile::LockFailedError:
        return QStringLiteral("held by another process");
    case QLockFile::PermissionError:
        return QStringLiteral("permission denied");
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("unknown error");
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(
    QString runtimeDirectory, LogSink log, std::chrono::milliseconds answerWait, QObject* parent)
    : QObject(parent)
    , m_runtimeDirectory(std::move(runtimeDirectory))
    , m_socketPath(pathFor(m_runtimeDirectory, QStringLiteral(".sock")))
    , m_lockPath(pathFor(m_runtimeDirectory, QStringLiteral(".lock")))
    , m_log(std::move(log))
    , m_answerWait(answerWait)
{
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

void SingleInstanceGuard::log(const QString& line) const
{
    if (m_log)
        m_log(line);
}

SingleInstanceGuard::Claim SingleInstanceGuard::claim()
{
    const QString folderProblem = RuntimeDirectory::problem(m_runtimeDirectory);
    if (!folderProblem.isEmpty()) {
        log(QStringLiteral("single instance: runtime folder %1 unusable: %2")
                .arg(m_runtimeDirectory, folderProblem));
        return Claim::unusable;
    }
    Answer answer = askRunningCopy();
    if (answer == Answer::answered)
        return Claim::activated;
    noteForeign(answer);

    auto lock = std::make_unique<QLockFile>(m_lockPath);
    // Held for the whole run: only a holder that has ended makes it stale, never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // A live copy holds it: it listens right after taking it, or cannot listen at all.
        const QDeadlineTimer deadline(m_answerWait);
        while (lock->error() == QLockFile::LockFailedError && !deadline.hasExpired()) {
            QThread::msleep(lockPollMs);
            answer = askRunningCopy();
            if (answer == Answer::answered)
                return Claim::activated;
            noteForeign(answer);
            // The holder may have ended meanwhile.
            if (lock->tryLock(0))
                break;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            log(QStringLiteral("single instance: another copy holds %1 and does not answer")
                    .arg(m_lockPath));
            return Claim::otherCopyRuns;
        }
        if (lock->error() != QLockFile::NoError) {
            log(QStringLiteral("single instance: lock %1 FAILED: %2")
                    .arg(m_lockPath, lockErrorText(lock->error())));
            return Claim::unusable;
        }
    }
    m_lock = std::move(lock);
    takeOver();
    return Claim::primary;
}

SingleInstanceGuard::Answer SingleInstanceGuard::askRunningCopy() const
{
    struct stat info { };
    if (::lstat(QFile::encodeName(m_socketPath).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return Answer::none;
    // Another user's socket, even in this user's folder, is never spoken to.
    if (info.st_uid != ::geteuid())
        return Answer::foreign;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(connectTimeoutMs))
        return Answer::none;
    // The file may be this user's while the process that listens on it is not.
    if (peerUid(socket.socketDescriptor()) != std::optional<uid_t>(::geteuid())) {
        socket.abort();
        return Answer::foreign;
    }
    socket.write(activateMessage());
    socket.flush();
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return Answer::answered;
}

void SingleInstanceGuard::noteForeign(Answer answer)
{
    if (answer != Answer::foreign || m_foreignListener)
        return;
    m_foreignListener = true;
    log(QStringLiteral("single instance: %1 belongs to another user; not asked to activate")
            .arg(m_socketPath));
}

void SingleInstanceGuard::takeOver()
{
    // Only the lock's holder gets here, so whatever lies at the path is left over from a
    // copy that ended; another user's socket is left alone.
    if (m_foreignListener || ownedByAnotherUser(m_socketPath)) {
        log(QStringLiteral("single instance: listen on %1 FAILED: another user's socket is there")
                .arg(m_socketPath));
        return;
    }
    QLocalServer::removeServer(m_socketPath);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        // This copy still runs as the only one (it holds the lock); later copies find the
        // lock held and end without reaching it.
        log(QStringLiteral("single instance: listen on %1 FAILED: %2")
                .arg(m_socketPath, server->errorString()));
        return;
    }
    m_server = std::move(server);
    connect(m_server.get(), &QLocalServer::newConnection, this,
        &SingleInstanceGuard::acceptConnections);
}

bool SingleInstanceGuard::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstanceGuard::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket = QPointer(socket)] {
            if (!socket)
                return;
            if (socket->bytesAvailable() > messageLimit) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            // Only this one request is understood; anything else is dropped.
            const QByteArray line = socket->readLine();
            socket->disconnectFromServer();
            if (line == activateMessage())
                emit activationRequested();
        });
    }
}

} // namespace vocapel
