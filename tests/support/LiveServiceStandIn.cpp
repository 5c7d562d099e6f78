#include "LiveServiceStandIn.h"

#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace vocapel::test {

namespace {

QString transcription(const char* field, const QString& text)
{
    const QJsonObject content{
        {QString::fromLatin1(field), QJsonObject{{QStringLiteral("text"), text}}}};
    return QString::fromUtf8(QJsonDocument(
        QJsonObject{{QStringLiteral("serverContent"),
            content}}).toJson(QJsonDocument::Compact));
}

} // namespace

LiveServiceStandIn::LiveServiceStandIn()
    : LiveServiceStandIn(Script{})
{
}

LiveServiceStandIn::LiveServiceStandIn(Script script)
    : m_script(std::move(script))
{
    m_thread.start();
    m_context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        &m_context, [this] { listen(); }, Qt::BlockingQueuedConnection);
}

LiveServiceStandIn::~LiveServiceStandIn()
{
    QMetaObject::invokeMethod(
        &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LiveServiceStandIn::origin() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:") + QString::number(m_port));
}

QUrl LiveServiceStandIn::requestUrl() const
{
    std::lock_guard lock(m_mutex);
    return m_requestUrl;
}

QJsonObject LiveServiceStandIn::setup() const
{
    std::lock_guard lock(m_mutex);
    return m_setup;
}

QList<LiveServiceStandIn::Frame> LiveServiceStandIn::frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

QList<QByteArray> LiveServiceStandIn::audioChunks() const
{
    std::lock_guard lock(m_mutex);
    return m_audio;
}

bool LiveServiceStandIn::audioStreamEnded() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

int LiveServiceStandIn::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

std::optional<int> LiveServiceStandIn::waitForClose(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [this] { return m_closeCode.has_value(); });
    return m_closeCode;
}

void LiveServiceStandIn::listen()
{
    m_server = new QWebSocketServer(QStringLiteral("live"), QWebSocketServer::NonSecureMode);
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    QObject::connect(m_server, &QWebSocketServer::newConnection, m_server, [this] {
        QWebSocket* peer = m_server->nextPendingConnection();
        peer->setParent(m_server);
        {
            std::lock_guard lock(m_mutex);
            m_requestUrl = peer->requestUrl();
            ++m_connections;
        }
        QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
            [this, peer](const QString& text) { received(peer, text.toUtf8(), true); });
        QObject::connect(peer, &QWebSocket::binaryMessageReceived, peer,
            [this, peer](const QByteArray& bytes) { received(peer, bytes, false); });
        QObject::connect(peer, &QWebSocket::disconnected, peer, [this, peer] {
            {
                std::lock_guard lock(m_mutex);
                m_closeCode = int(peer->closeCode());
            }
            m_changed.notify_all();
        });
        if (m_script.greetingBeforeClose) {
            peer->sendTextMessage(*m_script.greetingBeforeClose);
            peer->close(QWebSocketProtocol::CloseCodeGoingAway);
        }
    });
}

void LiveServiceStandIn::received(QObject* peerObject, const QByteArray& message, bool text)
{
    auto* peer = static_cast<QWebSocket*>(peerObject);
    {
        std::lock_guard lock(m_mutex);
        m_frames.append({message, text});
    }
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    if (object.contains(QStringLiteral("setup"))) {
        {
            std::lock_guard lock(m_mutex);
            m_setup = object.value(QStringLiteral("setup")).toObject();
        }
        const QByteArray complete = R"({"setupComplete":{}})";
        if (m_script.binarySetupComplete)
            peer->sendBinaryMessage(complete);
        else
            peer->sendTextMessage(QString::fromLatin1(complete));
        return;
    }
    const QJsonObject input = object.value(QStringLiteral("realtimeInput")).toObject();
    if (input.value(QStringLiteral("audioStreamEnd")).toBool()) {
        {
            std::lock_guard lock(m_mutex);
            m_ended = true;
        }
        const QString final = transcription("inputTranscription", m_script.finalText);
        if (m_script.finalDelay.count() > 0)
            QTimer::singleShot(
                m_script.finalDelay, peer, [peer, final] { peer->sendTextMessage(final); });
        else
            peer->sendTextMessage(final);
        return;
    }
    const QJsonObject audio = input.value(QStringLiteral("audio")).toObject();
    if (audio.isEmpty())
        return;
    int count = 0;
    {
        std::lock_guard lock(m_mutex);
        m_audio.append(
            QByteArray::fromBase64(audio.value(QStringLiteral("data")).toString().toLatin1()));
        count = int(m_audio.size());
    }
    if (count == 1 && !m_script.interimText.isEmpty())
        peer->sendTextMessage(transcription("interimInputTranscription", m_script.interimText));
    if (m_script.goAwayAfterChunks == count)
        peer->sendTextMessage(QStringLiteral(R"({"goAway":{"timeLeft":"1s"}})"));
    if (m_script.errorAfterChunks == count) {
        const QJsonObject error{{QStringLiteral("message"), m_script.errorMessage}};
        peer->sendTextMessage(QString::fromUtf8(QJsonDocument(
            QJsonObject{
                {QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact)));
    }
}

} // namespace vocapel::test
