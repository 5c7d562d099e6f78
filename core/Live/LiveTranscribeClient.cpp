#include "LiveTranscribeClient.h"

#include "Live/LiveTranscribeClientCore.h"
#include "Live/LiveTranscribeClientError.h"
#include "Live/WebSocketLiveSocket.h"

namespace vocapel {

namespace {

const QString sessionPath = QStringLiteral(
    "/ws/google.ai.generativelanguage.v1beta.GenerativeService.BidiGenerateContent");

} // namespace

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
        m_core->enqueue(LiveAudioItem{chunk, false});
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
