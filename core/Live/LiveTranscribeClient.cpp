#include "LiveTranscribeClient.h"

#include "Live/LiveTranscribeClientError.h"
#include "Live/LiveTranscribeMessage.h"
#include "Live/LiveTranscribeSetup.h"
#include "Live/WebSocketLiveSocket.h"
#include "Providers/Keys/APIKeyMasking.h"

#include <QUrlQuery>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vocapel {

namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;

constexpr Nanoseconds pollStep = std::chrono::milliseconds(10);
constexpr int normalClosure = 1000;

const QString sessionPath = QStringLiteral(
    "/ws/google.ai.generativelanguage.v1beta.GenerativeService.BidiGenerateContent");

// What travels to the audio consumer: a chunk, or the marker that tells it the
// session became ready (first marker) or that a drain is waiting (later markers).
struct AudioItem {
    QByteArray chunk;
    bool marker = false;
};

} // namespace

// The session itself. The client object owns it; its two threads keep it alive while
// they run, so the client may be released on any thread, even inside the handler.
class LiveTranscribeClient::Core {
public:
    enum class State { idle, connecting, ready, fallback, closed };

    Core(std::shared_ptr<LiveSocketProtocol> socket, QString apiKey, Nanoseconds setupTimeout,
        Logger logger)
        : m_socket(std::move(socket))
        , m_apiKey(std::move(apiKey))
        , m_setupTimeout(setupTimeout)
        , m_logger(std::move(logger))
    {
    }

    void start(const std::shared_ptr<Core>& self, const QStringList& vocabulary,
        const QString& mode, EventHandler onEvent);
    void enqueue(AudioItem item);
    LiveTranscribeMetrics finishAudio(Nanoseconds timeout);
    void cancel();
    LiveTranscribeMetrics metrics();
    // Joins the threads; a thread that is the caller is left to end on its own.
    void releaseThreads();

private:
    void consumeLoop();
    void consume(const AudioItem& item);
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
    const Nanoseconds m_setupTimeout;
    const Logger m_logger;

    // The audio stream: unbounded, under its own short lock so that the audio thread
    // never waits for the session.
    std::mutex m_streamMutex;
    std::condition_variable m_streamChanged;
    std::deque<AudioItem> m_stream;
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

void LiveTranscribeClient::Core::enqueue(AudioItem item)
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
        AudioItem item;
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

void LiveTranscribeClient::Core::consume(const AudioItem& item)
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
        enqueue(AudioItem{{}, true});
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
    enqueue(AudioItem{{}, true});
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

LiveTranscribeClient::LiveTranscribeClient(std::shared_ptr<LiveSocketProtocol> socket,
    QString apiKey, std::chrono::nanoseconds setupTimeout, Logger logger)
    : m_core(std::make_shared<Core>(
        std::move(socket), std::move(apiKey), setupTimeout, std::move(logger)))
{
}

LiveTranscribeClient::~LiveTranscribeClient()
{
    m_core->cancel();
    m_core->releaseThreads();
}

QUrl LiveTranscribeClient::sessionURL(const QString& apiKey, const QUrl& origin)
{
    const QString scheme = origin.scheme();
    if (!origin.isValid() || origin.host().isEmpty()
        || (scheme != QLatin1String("wss") && scheme != QLatin1String("ws")))
        throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::invalidURL);
    QUrl url = origin;
    url.setPath(sessionPath);
    url.setQuery(QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(apiKey)),
        QUrl::StrictMode);
    url.setFragment(QString());
    if (!url.isValid())
        throw LiveTranscribeClientError(LiveTranscribeClientError::Kind::invalidURL);
    return url;
}

std::shared_ptr<LiveTranscribeClient> LiveTranscribeClient::create(const QString& apiKey,
    Logger logger, const QUrl& origin, std::shared_ptr<LowDelaySockets> sockets)
{
    const QUrl url = sessionURL(apiKey, origin);
    return std::make_shared<LiveTranscribeClient>(
        std::make_shared<WebSocketLiveSocket>(
            url, WebSocketLiveSocket::defaultHandshakeTimeout, std::move(sockets)),
        apiKey, defaultSetupTimeout, std::move(logger));
}

LiveClientFactory LiveTranscribeClient::factory(
    Logger logger, QUrl origin, std::shared_ptr<LowDelaySockets> sockets)
{
    return [logger = std::move(logger), origin = std::move(origin), sockets = std::move(sockets)](
               const QString& apiKey) {
        return std::shared_ptr<LiveTranscribeClientProtocol>(
            create(apiKey, logger, origin, sockets));
    };
}

void LiveTranscribeClient::start(
    const QStringList& vocabulary, const QString& mode, EventHandler onEvent)
{
    m_core->start(m_core, vocabulary, mode, std::move(onEvent));
}

void LiveTranscribeClient::enqueueAudio(const QByteArray& chunk)
{
    // An empty chunk carries no audio; letting it through would look like a marker.
    if (!chunk.isEmpty())
        m_core->enqueue(AudioItem{chunk, false});
}

void LiveTranscribeClient::sendAudio(const QByteArray& chunk)
{
    enqueueAudio(chunk);
}

LiveTranscribeMetrics LiveTranscribeClient::finishAudio(std::chrono::nanoseconds timeout)
{
    return m_core->finishAudio(timeout);
}

void LiveTranscribeClient::cancel()
{
    m_core->cancel();
}

LiveTranscribeMetrics LiveTranscribeClient::metrics()
{
    return m_core->metrics();
}

} // namespace vocapel
