#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

class QWebSocketServer;

namespace vocapel::test {

// A stand-in for the live transcription service on 127.0.0.1, on a thread of its own, for
// tests of whole probe runs. It answers the setup message with setupComplete and the end
// of the audio with one final text; what else it says is scripted before the client
// connects.
class LiveServiceStandIn {
public:
    struct Script {
        // Sent as a final transcription once the end of the audio arrives.
        QString finalText = QStringLiteral("こんにちは");
        // Sent as an interim transcription after the first audio chunk, when not empty.
        QString interimText;
        // After this many audio chunks: a goAway message.
        std::optional<int> goAwayAfterChunks;
        // After this many audio chunks: an error message with this text.
        std::optional<int> errorAfterChunks;
        QString errorMessage = QStringLiteral("Quota exceeded");
        // How long after the end of the audio the final text goes out.
        std::chrono::milliseconds finalDelay{0};
        // setupComplete as a binary frame, as the service sometimes sends it.
        bool binarySetupComplete = false;
        // When set: sent as soon as a client connects, then the connection is closed
        // (going away) without any setup.
        std::optional<QString> greetingBeforeClose;
    };

    // One message as the client sent it.
    struct Frame {
        QByteArray bytes;
        bool text = true;
    };

    explicit LiveServiceStandIn(Script script);
    LiveServiceStandIn();
    ~LiveServiceStandIn();

    LiveServiceStandIn(const LiveServiceStandIn&) = delete;
    LiveServiceStandIn& operator=(const LiveServiceStandIn&) = delete;

    // "ws://127.0.0.1:<port>"
    QUrl origin() const;
    const Script& script() const { return m_script; }

    // The address the client connected to (with its query); empty before any connection.
    QUrl requestUrl() const;
    // The setup message's object "setup"; empty before it arrived.
    QJsonObject setup() const;
    // Every message the client sent, in order.
    QList<Frame> frames() const;
    // The decoded PCM of every audio message, in order.
    QList<QByteArray> audioChunks() const;
    bool audioStreamEnded() const;
    int connections() const;
    // Waits until the client has closed the connection; its close code, or none on time-out.
    std::optional<int> waitForClose(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void listen();
    void received(QObject* peer, const QByteArray& message, bool text);

    Script m_script;
    QThread m_thread;
    QObject m_context;
    QWebSocketServer* m_server = nullptr;
    quint16 m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QUrl m_requestUrl;
    QJsonObject m_setup;
    QList<Frame> m_frames;
    QList<QByteArray> m_audio;
    bool m_ended = false;
    int m_connections = 0;
    std::optional<int> m_closeCode;
};

} // namespace vocapel::test
