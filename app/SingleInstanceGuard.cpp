#include "SingleInstanceGuard.h"

#include "Util/AppIdentity.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <unistd.h>

namespace vocapel {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int messageLimit = 64;

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QString runtimeDirectory, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(runtimeDirectory)
                       .filePath(AppIdentity::bundleIdentifier() + QStringLiteral(".")
                           + QString::number(::getuid()) + QStringLiteral(".sock")))
{
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::defaultRuntimeDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstanceGuard::activateExistingInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (socket.waitForConnected(connectTimeoutMs)) {
        socket.write(activateMessage());
        socket.flush();
        socket.waitForBytesWritten(connectTimeoutMs);
        socket.disconnectFromServer();
        return true;
    }
    // Nobody answers: whatever lies at the path is left over from a copy that ended.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this,
        &SingleInstanceGuard::acceptConnections);
    return false;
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
