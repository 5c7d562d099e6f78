#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace vocapel {

// Keeps a second copy of the program from running for the same user: the first copy
// holds a lock file in the runtime folder for as long as it runs and listens on a
// user-only local socket beside it; a later one asks it to come forward and ends.
class SingleInstanceGuard : public QObject {
    Q_OBJECT

public:
    using LogSink = std::function<void(const QString&)>;

    enum class Claim {
        // This is the one copy. `isListening()` tells whether later copies can reach it.
        primary,
        // Another copy answered and was asked to come forward.
        activated,
        // Another copy holds the lock but does not answer within `answerWait`.
        otherCopyRuns,
        // The runtime folder can hold no lock, so whether another copy runs is unknown.
        unusable,
    };

    static constexpr std::chrono::milliseconds defaultAnswerWait{2000};

    // The socket's and the lock's paths: in `runtimeDirectory`, named after the application
    // and the user. `answerWait`: how long a copy that finds the lock held waits for its
    // holder to answer (the holder listens right after taking the lock).
    explicit SingleInstanceGuard(QString runtimeDirectory, LogSink log = {},
        std::chrono::milliseconds answerWait = defaultAnswerWait, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Asks a running copy to come forward; when none answers, takes the lock and then the
    // socket (whatever lies at its path is removed first, unless another user owns it).
    // Only the lock's holder ever removes or listens, so of copies started together exactly
    // one becomes the primary. The folder, a path that cannot be used, and a listener or
    // socket file of another user (never sent anything) are logged.
    Claim claim();

    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lockPath; }
    bool isListening() const;

    static QByteArray activateMessage() { return QByteArrayLiteral("activate\n"); }

signals:
    // Another copy asked this one to come forward.
    void activationRequested();

private:
    enum class Answer { answered, none, foreign };

    Answer askRunningCopy() const;
    void noteForeign(Answer answer);
    void takeOver();
    void acceptConnections();
    void log(const QString& line) const;

    QString m_runtimeDirectory;
    QString m_socketPath;
    QString m_lockPath;
    LogSink m_log;
    std::chrono::milliseconds m_answerWait;
    bool m_foreignListener = false;
    // Declared before the server: the socket goes before the lock is let go.
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vocapel
