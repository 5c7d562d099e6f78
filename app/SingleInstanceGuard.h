#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace vocapel {

// Keeps a second copy of the program from running for the same user: the first copy
// listens on a user-only local socket in the runtime folder; a later one asks it to come
// forward and ends.
class SingleInstanceGuard : public QObject {
    Q_OBJECT

public:
    // The socket's path: in `runtimeDirectory`, named after the application and the user.
    explicit SingleInstanceGuard(QString runtimeDirectory, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // The runtime folder of this session ($XDG_RUNTIME_DIR, else Qt's runtime location).
    static QString defaultRuntimeDirectory();

    // True when another copy answered and was asked to activate; otherwise this copy takes
    // the socket (a stale one, which accepts no connection, is removed first) and false.
    bool activateExistingInstance();

    QString socketPath() const { return m_socketPath; }
    bool isListening() const;

    static QByteArray activateMessage() { return QByteArrayLiteral("activate\n"); }

signals:
    // Another copy asked this one to come forward.
    void activationRequested();

private:
    void acceptConnections();

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vocapel
