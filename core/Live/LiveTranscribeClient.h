#pragma once

#include "Live/LiveSocketProtocol.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "Providers/ProviderEndpoints.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace vocapel {

class LowDelaySockets;

// One streaming transcription session against the Gemini live API. It never holds up
// the recording: whatever goes wrong, it gives up once (a `disconnected` or `error`
// event, and for set-up failures an exception), drops further audio, and lets the
// caller transcribe the recording the ordinary way.
//
// Threads: a receive thread hands the service's events to the handler in order; an
// audio-consumer thread sends the queued chunks. The destructor cancels the session and
// joins both.
class LiveTranscribeClient : public LiveTranscribeClientProtocol {
public:
    using Logger = std::function<void(const QString&)>;

    static constexpr std::chrono::nanoseconds defaultSetupTimeout = std::chrono::seconds(5);
    // Chunks held back while the session is being set up (10 s of 100 ms chunks).
    static constexpr qsizetype maxHeldChunks = 100;

    // `apiKey` is the key the socket's address carries: the service's error texts are
    // handed on with it masked.
    LiveTranscribeClient(std::shared_ptr<LiveSocketProtocol> socket, QString apiKey,
        std::chrono::nanoseconds setupTimeout, Logger logger);
    ~LiveTranscribeClient() override;

    LiveTranscribeClient(const LiveTranscribeClient&) = delete;
    LiveTranscribeClient& operator=(const LiveTranscribeClient&) = delete;

    // The session address for a key: the live endpoint's path under `origin` with the
    // single query item `key`. Throws LiveTranscribeClientError::invalidURL.
    static QUrl sessionURL(
        const QString& apiKey, const QUrl& origin = ProviderEndpoints::geminiLive());
    // A client over a production socket that starts connecting at once, with the 5 s
    // set-up time-out; `sockets`, when given, takes Nagle's delay off its connection.
    // Throws LiveTranscribeClientError::invalidURL.
    static std::shared_ptr<LiveTranscribeClient> create(const QString& apiKey, Logger logger,
        const QUrl& origin = ProviderEndpoints::geminiLive(),
        std::shared_ptr<LowDelaySockets> sockets = nullptr);
    // `create` bound to a log sink, an origin and the socket tuning.
    static LiveClientFactory factory(Logger logger, QUrl origin = ProviderEndpoints::geminiLive(),
        std::shared_ptr<LowDelaySockets> sockets = nullptr);

    void start(const QStringList& vocabulary, const QString& mode, EventHandler onEvent) override;
    void enqueueAudio(const QByteArray& chunk) override;
    void sendAudio(const QByteArray& chunk) override;
    LiveTranscribeMetrics finishAudio(std::chrono::nanoseconds timeout) override;
    void cancel() override;
    LiveTranscribeMetrics metrics() override;

private:
    class Core;
    std::shared_ptr<Core> m_core;
};

} // namespace vocapel
