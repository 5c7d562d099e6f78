#pragma once

#include "Live/LiveTranscribeClient.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vocapel {

// What travels to the audio consumer: a chunk, or the marker that tells it the
// session became ready (first marker) or that a drain is waiting (later markers).
struct LiveAudioItem {
    QByteArray chunk;
    bool marker = false;
};

// The session itself. The client object owns it; its two threads keep it alive while
// they run, so the client may be released on any thread, even inside the handler.
class LiveTranscribeClient::Core {
public:
    enum class State { idle, connecting, ready, fallback, closed };

    Core(std::shared_ptr<LiveSocketProtocol> socket, QString apiKey,
        std::chrono::nanoseconds setupTimeout, Logger logger)
        : m_socket(std::move(socket))
        , m_apiKey(std::move(apiKey))
        , m_setupTimeout(setupTimeout)
        , m_logger(std::move(logger))
    {
    }

    void start(const std::shared_ptr<Core>& self, const QStringList& vocabulary,
        const QString& mode, EventHandler onEvent);
    void enqueue(LiveAudioItem item);
    LiveTranscribeMetrics finishAudio(std::chrono::nanoseconds timeout);
    void cancel();
    LiveTranscribeMetrics metrics();
    // Joins the threads; a thread that is the caller is left to end on its own.
    void releaseThreads();

private:
    void consumeLoop();
    void consume(const LiveAudioItem& item);
    void receiveLoop();
    void handle(const LiveTranscribeEvent& event);
    void dispatch(const LiveTranscribeEvent& event);
    bool sendMessage(const QByteArray& message);
    void drain();
    void enterFallback(const QString& reason);
    // Under m_mutex. Returns false when the session had already ended.
    bool fallBackLocked();
    void stopAudioConsumerLocked();
    void closeLocked();

    const std::shared_ptr<LiveSocketProtocol> m_socket;
    const QString m_apiKey;
    const std::chrono::nanoseconds m_setupTimeout;
    const Logger m_logger;

    // The audio stream: unbounded, under its own short lock so that the audio thread
    // never waits for the session.
    std::mutex m_streamMutex;
    std::condition_variable m_streamChanged;
    std::deque<LiveAudioItem> m_stream;
    bool m_streamEnded = false;

    // Everything else. Lock order: m_mutex, then m_streamMutex.
    std::mutex m_mutex;
    std::condition_variable m_stateChanged;
    State m_state = State::idle;
    std::deque<QByteArray> m_queuedAudio;
    bool m_didLogQueueOverflow = false;
    bool m_audioConsumerIsReady = false;
    std::uint64_t m_drainsRequested = 0;
    std::uint64_t m_drainsResumed = 0;
    bool m_receiveCancelled = false;
    EventHandler m_handler;
    bool m_didSendAudioEnd = false;
    bool m_didReceiveGoAway = false;
    bool m_receivedFinalAfterEnd = false;
    // Events taken from the socket whose handling (the caller's handler included) has not
    // ended: the wait in finishAudio never ends while one is on its way to the caller.
    int m_eventsInHandling = 0;
    QString m_latestInterim;
    LiveTranscribeMetrics m_currentMetrics;
    std::thread m_consumerThread;
    std::thread m_receiveThread;
};

} // namespace vocapel
