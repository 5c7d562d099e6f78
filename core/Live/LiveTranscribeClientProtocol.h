#pragma once

#include "Live/LiveTranscribeEvent.h"
#include "Live/LiveTranscribeMetrics.h"

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace vocapel {

// One streaming transcription session, shared between the caller's threads and the
// recorder's audio thread. The blocking calls run on worker threads, never the main one.
class LiveTranscribeClientProtocol {
public:
    // Receives the session's events. It may be called from any thread; the service's
    // events come one at a time in the order they were sent. It is never called with the
    // client's lock held, so it may call `cancel()`.
    using EventHandler = std::function<void(const LiveTranscribeEvent&)>;

    virtual ~LiveTranscribeClientProtocol() = default;

    // Sends the setup and blocks until the service accepts it. Throws
    // LiveTranscribeClientError (setupSendFailed, setupTimedOut, connectionClosed).
    virtual void start(const QStringList& vocabulary, const QString& mode, EventHandler onEvent)
        = 0;
    // Queues one PCM chunk and returns without waiting for the network. It takes a lock
    // and allocates, so it is for the capture thread, never a real-time audio callback.
    virtual void enqueueAudio(const QByteArray& chunk) = 0;
    // Queues one PCM chunk like `enqueueAudio`.
    virtual void sendAudio(const QByteArray& chunk) = 0;
    // Sends the end of the audio, waits up to the time-out for the last confirmed text and
    // closes. Throws LiveTranscribeClientError::sendFailed.
    virtual LiveTranscribeMetrics finishAudio(std::chrono::nanoseconds timeout) = 0;
    // Closes the session at once, without an event. Safe in any state and repeatable.
    virtual void cancel() = 0;
    virtual LiveTranscribeMetrics metrics() = 0;
};

// Makes a new client for an API key; may throw LiveTranscribeClientError::invalidURL.
using LiveClientFactory
    = std::function<std::shared_ptr<LiveTranscribeClientProtocol>(const QString& apiKey)>;

} // namespace vocapel
