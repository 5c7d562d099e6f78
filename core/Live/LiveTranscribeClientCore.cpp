#include "Live/LiveTranscribeClientCore.h"

#include "Live/LiveTranscribeClientError.h"
#include "Live/LiveTranscribeMessage.h"
#include "Live/LiveTranscribeSetup.h"
#include "Providers/Keys/APIKeyMasking.h"

namespace vocapel {

namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;

constexpr Nanoseconds pollStep = std::chrono::milliseconds(10);
constexpr int normalClosure = 1000;

} // namespace

void LiveTranscribeClient::Core::start(const std::shared_ptr<Core>& self,
    const QStringList& vocabulary, const QString& mode, EventHandler onEvent)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::idle)
            return;
        m_state = State::connecting;
        m_handler = std::move(onEvent);
        m_consumerThread = std::thread([self] { self->consumeLoop(); });
    }

    if (!sendMessage(LiveTranscribeSetup::json(vocabulary, mode))) {
        enterFallback(QStringLiteral("setup send failed"));
        throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::setupSendFailed);
    }

    std::unique_lock lock(m_mutex);
    if (!m_receiveCancelled)
        m_receiveThread = std::thread([self] { self->receiveLoop(); });

    const auto begin = Clock::now();
    for (;;) {
        switch (m_state) {
        case State::closed:
            if (m_didReceiveGoAway)
                return;
            throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::connectionClosed);
        case State::ready:
            return;
        case State::idle:
        case State::fallback:
            throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::connectionClosed);
        case State::connecting:
            break;
        }
        const Nanoseconds elapsed = Clock::now() - begin;
        if (elapsed >= m_setupTimeout) {
            EventHandler handler;
            if (fallBackLocked())
                handler = m_handler;
            lock.unlock();
            m_socket->cancel(normalClosure);
            if (handler)
                handler(LiveDisconnected{QStringLiteral("setup timeout")});
            throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::setupTimedOut);
        }
        m_stateChanged.wait_for(lock, std::min(m_setupTimeout - elapsed, pollStep));
    }
}

void LiveTranscribeClient::Core::enqueue(LiveAudioItem item)
{
    {
        std::lock_guard lock(m_streamMutex);
        if (m_streamEnded)
            return;
        m_stream.push_back(std::move(item));
    }
    m_streamChanged.notify_one();
}

void LiveTranscribeClient::Core::consumeLoop()
{
    for (;;) {
        LiveAudioItem item;
        {
            std::unique_lock lock(m_streamMutex);
            m_streamChanged.wait(lock, [this] { return m_streamEnded || !m_stream.empty(); });
            if (m_streamEnded)
                return;
            item = std::move(m_stream.front());
            m_stream.pop_front();
        }
        consume(item);
    }
}

void LiveTranscribeClient::Core::consume(const LiveAudioItem& item)
{
    std::unique_lock lock(m_mutex);
    if (!item.marker) {
        if (m_audioConsumerIsReady) {
            if (m_state != State::ready)
                return;
            lock.unlock();
            if (!sendMessage(LiveTranscribeMessage::audio(item.chunk)))
                enterFallback(QStringLiteral("audio send failed"));
            return;
        }
        bool logOverflow = false;
        if (m_queuedAudio.size() >= size_t(maxHeldChunks)) {
            m_queuedAudio.pop_front();
            logOverflow = !m_didLogQueueOverflow;
            m_didLogQueueOverflow = true;
        }
        m_queuedAudio.push_back(item.chunk);
        lock.unlock();
        if (logOverflow && m_logger)
            m_logger(QStringLiteral("live audio queue overflow: oldest chunk dropped"));
        return;
    }

    if (m_audioConsumerIsReady) {
        if (m_drainsResumed < m_drainsRequested) {
            ++m_drainsResumed;
            m_stateChanged.notify_all();
        }
        return;
    }
    if (m_state != State::ready)
        return;
    m_audioConsumerIsReady = true;
    std::deque<QByteArray> held;
    held.swap(m_queuedAudio);
    lock.unlock();
    for (const QByteArray& chunk : held) {
        {
            std::lock_guard check(m_mutex);
            if (m_state != State::ready)
                return;
        }
        if (!sendMessage(LiveTranscribeMessage::audio(chunk))) {
            enterFallback(QStringLiteral("audio send failed"));
            return;
        }
    }
}

void LiveTranscribeClient::Core::receiveLoop()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_receiveCancelled)
                return;
        }
        QByteArray message;
        try {
            message = m_socket->receive();
        } catch (...) {
            std::unique_lock lock(m_mutex);
            if (m_state == State::fallback || m_state == State::closed)
                return;
            if (!m_didReceiveGoAway) {
                lock.unlock();
                enterFallback(QStringLiteral("unexpected disconnect"));
                return;
            }
            // The service said it would close: a quiet end, not a failure.
            closeLocked();
            EventHandler dropped = std::move(m_handler);
            lock.unlock();
            m_socket->cancel(normalClosure);
            return;
        }
        auto event = LiveTranscribeMessage::parse(message);
        if (!event)
            continue;
        // The service may quote the request, key and all.
        if (auto* error = std::get_if<LiveError>(&*event))
            error->message = APIKeyMasking::redacted(error->message, m_apiKey);
        handle(*event);
        // The service ends the session after an error.
        if (std::holds_alternative<LiveError>(*event))
            return;
    }
}

void LiveTranscribeClient::Core::handle(const LiveTranscribeEvent& event)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::fallback || m_state == State::closed)
            return;
        ++m_eventsInHandling;
    }
    // The caller of finishAudio reads the transcript the handler keeps as soon as the wait is
    // over, so the count drops only once the handler has returned (or thrown).
    struct Handled {
        Core& core;
        ~Handled()
        {
            std::lock_guard lock(core.m_mutex);
            --core.m_eventsInHandling;
        }
    } handled{*this};
    dispatch(event);
}

void LiveTranscribeClient::Core::dispatch(const LiveTranscribeEvent& event)
{
    std::unique_lock lock(m_mutex);
    if (m_state == State::fallback || m_state == State::closed)
        return;
    EventHandler handler = m_handler;

    if (std::holds_alternative<LiveFinal>(event)) {
        ++m_currentMetrics.finalCount;
        m_latestInterim.clear();
        if (m_didSendAudioEnd)
            m_receivedFinalAfterEnd = true;
        lock.unlock();
        if (handler)
            handler(event);
        return;
    }
    if (const auto* interim = std::get_if<LiveInterim>(&event)) {
        ++m_currentMetrics.interimCount;
        m_latestInterim = interim->text;
        lock.unlock();
        if (handler)
            handler(event);
        return;
    }
    if (std::holds_alternative<LiveError>(event)) {
        lock.unlock();
        if (handler)
            handler(event);
        lock.lock();
        // The error event is the notice; no `disconnected` follows it.
        const bool fellBack = fallBackLocked();
        lock.unlock();
        if (fellBack)
            m_socket->cancel(normalClosure);
        return;
    }
    if (std::holds_alternative<LiveGoAway>(event)) {
        m_didReceiveGoAway = true;
        lock.unlock();
        if (handler)
            handler(event);
        return;
    }
    if (std::holds_alternative<LiveSetupComplete>(event)) {
        if (m_state != State::connecting)
            return;
        // The caller hears of the readiness before any audio goes out, so a failing send
        // is never announced ahead of it.
        lock.unlock();
        if (handler)
            handler(event);
        lock.lock();
        if (m_state != State::connecting)
            return;
        m_state = State::ready;
        // Behind every chunk queued so far: the held chunks go out first, in order.
        enqueue(LiveAudioItem{{}, true});
        m_stateChanged.notify_all();
        return;
    }
    // `disconnected` is the client's own event, never the service's: ignored.
}

bool LiveTranscribeClient::Core::sendMessage(const QByteArray& message)
{
    try {
        m_socket->send(message);
        return true;
    } catch (...) {
        // The socket's own error is dropped: the session reports its own reason.
        return false;
    }
}

void LiveTranscribeClient::Core::drain()
{
    std::unique_lock lock(m_mutex);
    if (m_state != State::ready)
        return;
    const std::uint64_t ticket = m_drainsRequested++;
    enqueue(LiveAudioItem{{}, true});
    m_stateChanged.wait(lock, [&] { return m_drainsResumed > ticket; });
}

LiveTranscribeMetrics LiveTranscribeClient::Core::finishAudio(Nanoseconds timeout)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::ready)
            return m_currentMetrics;
    }
    drain();

    std::unique_lock lock(m_mutex);
    if (m_state != State::ready)
        return m_currentMetrics;
    m_didSendAudioEnd = true;
    m_receivedFinalAfterEnd = false;
    const auto begin = Clock::now();
    lock.unlock();
    if (!sendMessage(LiveTranscribeMessage::audioStreamEnd())) {
        enterFallback(QStringLiteral("audioStreamEnd send failed"));
        throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::sendFailed);
    }

    lock.lock();
    for (;;) {
        const Nanoseconds elapsed = Clock::now() - begin;
        // A final followed by a newer interim keeps waiting for the next final.
        const bool awaitingText = m_state == State::ready
            && (!m_receivedFinalAfterEnd || !m_latestInterim.isEmpty()) && elapsed < timeout;
        // Whatever has been received is handled before the wait ends, even past the time-out.
        if (!awaitingText && m_eventsInHandling == 0)
            break;
        const Nanoseconds step = awaitingText ? std::min(timeout - elapsed, pollStep) : pollStep;
        // A plain sleep, not a wake-up on every event: an interim that follows a final by a
        // few milliseconds is still seen before the wait looks again.
        lock.unlock();
        std::this_thread::sleep_for(step);
        lock.lock();
    }
    const Nanoseconds waited = Clock::now() - begin;
    m_currentMetrics.waitSeconds = double(waited.count()) / 1e9;
    closeLocked();
    const LiveTranscribeMetrics result = m_currentMetrics;
    EventHandler dropped = std::move(m_handler);
    lock.unlock();
    m_socket->cancel(normalClosure);
    return result;
}

void LiveTranscribeClient::Core::cancel()
{
    EventHandler dropped;
    {
        std::lock_guard lock(m_mutex);
        closeLocked();
        dropped = std::move(m_handler);
    }
    m_socket->cancel(normalClosure);
}

LiveTranscribeMetrics LiveTranscribeClient::Core::metrics()
{
    std::lock_guard lock(m_mutex);
    return m_currentMetrics;
}

void LiveTranscribeClient::Core::enterFallback(const QString& reason)
{
    EventHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (!fallBackLocked())
            return;
        handler = m_handler;
    }
    m_socket->cancel(normalClosure);
    if (handler)
        handler(LiveDisconnected{reason});
}

bool LiveTranscribeClient::Core::fallBackLocked()
{
    if (m_state == State::fallback || m_state == State::closed)
        return false;
    m_state = State::fallback;
    stopAudioConsumerLocked();
    m_stateChanged.notify_all();
    return true;
}

void LiveTranscribeClient::Core::stopAudioConsumerLocked()
{
    {
        std::lock_guard lock(m_streamMutex);
        m_streamEnded = true;
        m_stream.clear();
    }
    m_streamChanged.notify_all();
    m_audioConsumerIsReady = false;
    m_queuedAudio.clear();
    m_drainsResumed = m_drainsRequested;
    m_stateChanged.notify_all();
}

void LiveTranscribeClient::Core::closeLocked()
{
    m_receiveCancelled = true;
    m_state = State::closed;
    stopAudioConsumerLocked();
}

void LiveTranscribeClient::Core::releaseThreads()
{
    std::thread consumer;
    std::thread receiver;
    {
        std::lock_guard lock(m_mutex);
        consumer.swap(m_consumerThread);
        receiver.swap(m_receiveThread);
    }
    for (std::thread* thread : {&consumer, &receiver}) {
        if (!thread->joinable())
            continue;
        if (thread->get_id() == std::this_thread::get_id())
            thread->detach();
        else
            thread->join();
    }
}

} // namespace vocapel
