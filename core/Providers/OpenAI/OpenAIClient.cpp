#include "OpenAIClient.h"

#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Keys/APIKeyMasking.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Providers/OpenAI/OpenAIHTTPErrorResponse.h"
#include "Providers/OpenAI/OpenAIOutputCleaner.h"
#include "Providers/OpenAI/OpenAIRequestBody.h"
#include "Providers/ProviderRequest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>

namespace vocapel {
namespace {

using Clock = std::chrono::steady_clock;

// Raised inside the formatting step only; becomes the fallback reason.
struct FormattingFailure : std::exception {
    explicit FormattingFailure(QString reason)
        : reason(std::move(reason))
    {
    }
    const char* what() const noexcept override { return "formatting failed"; }
    QString reason;
};

using LogNumbers::decimal;
using LogNumbers::oneDecimal;
using LogNumbers::secondsSince;

QString characters(const QString& text)
{
    return decimal(TextSupport::graphemeCount(text));
}

// A number of a reply's "usage" as JSON wrote it ("12", "3.5"); "-" when absent or not a
// number.
QString usageFigure(const QJsonValue& value)
{
    if (!value.isDouble())
        return QStringLiteral("-");
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return QStringLiteral("-");
    if (number == std::trunc(number) && std::fabs(number) < 9.0e15)
        return TextSupport::formatFixed(number, 0);
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (error != std::errc())
        return QStringLiteral("-");
    return QString::fromLatin1(buffer, end - buffer);
}

void logFailure(const std::exception& error, const QString& prefix, Clock::time_point start,
    const GeminiGenerateContext& context)
{
    QString http = QStringLiteral("-");
    QString code = QStringLiteral("-");
    if (const auto* openAI = dynamic_cast<const OpenAIError*>(&error)) {
        switch (openAI->kind()) {
        case OpenAIError::Kind::response:
            http = decimal(openAI->httpErrorResponse().httpStatus);
            code = openAI->httpErrorResponse().code.value_or(QStringLiteral("-"));
            break;
        case OpenAIError::Kind::invalidResponse:
        case OpenAIError::Kind::noTranscript:
            http = decimal(openAI->httpStatus());
            break;
        default:
            break;
        }
    }
    context.write(QStringLiteral("api fail ") + prefix + QStringLiteral(" elapsed=")
        + oneDecimal(secondsSince(start)) + QStringLiteral(" http=") + http
        + QStringLiteral(" code=") + code);
}

// Why the formatting step failed, as the result reports it.
QString fallbackReason(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const FormattingFailure*>(&error))
        return failure->reason;
    if (const auto* transport = dynamic_cast<const UrlLoadingError*>(&error))
        return QStringLiteral("network: ") + decimal(transport->code());
    if (const auto* openAI = dynamic_cast<const OpenAIError*>(&error)) {
        if (openAI->kind() == OpenAIError::Kind::response) {
            const OpenAIHTTPErrorResponse& response = openAI->httpErrorResponse();
            return QStringLiteral("http=") + decimal(response.httpStatus) + QStringLiteral(" code=")
                + response.code.value_or(QStringLiteral("-"));
        }
    }
    if (const auto* localized = dynamic_cast<const LocalizedError*>(&error))
        return localized->description();
    return QString::fromUtf8(error.what());
}

// The content of a chat reply's message: a string, or the "text" of each part joined.
QString messageContent(const QJsonValue& message)
{
    const QJsonValue content = message.toObject().value(QLatin1String("content"));
    if (content.isString())
        return content.toString();
    QString joined;
    if (content.isArray()) {
        const QJsonArray parts = content.toArray();
        for (const QJsonValue& part : parts) {
            const QJsonValue text = part.toObject().value(QLatin1String("text"));
            if (text.isString())
                joined += text.toString();
        }
    }
    return joined;
}

// The first element of "choices" when it is a non-empty list of objects.
std::optional<QJsonObject> firstChoice(const QJsonObject& reply)
{
    const QJsonValue choices = reply.value(QLatin1String("choices"));
    if (!choices.isArray())
        return std::nullopt;
    const QJsonArray array = choices.toArray();
    if (array.isEmpty())
        return std::nullopt;
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return std::nullopt;
    }
    return array.first().toObject();
}

bool isTranscribeOnly(const QString& model)
{
    const ModelSelection selection = ModelCatalog::selection(model, ModelUse::dictate);
    return selection.preset
        && (selection.preset->kind == ModelKind::transcribe
            || selection.preset->kind == ModelKind::transcribeLive);
}

} // namespace

QString OpenAIClient::transcriptHandoffNote()
{
    return OpenAIRequestBody::transcriptHandoffNote();
}

OpenAIClient::OpenAIClient(
    std::shared_ptr<HTTPSession> session, std::chrono::milliseconds networkRetryDelay, QUrl origin)
    : m_session(std::move(session))
    , m_networkRetryDelay(networkRetryDelay)
    , m_origin(std::move(origin))
{
}

OpenAIGenerateResult OpenAIClient::generate(const QByteArray& audio, const QString& mimeType,
    const QString& prompt, const QString& transcribeHint, const QString& model,
    const QString& apiKey, const GeminiGenerateContext& context)
{
    // Refusals come before anything is sent or logged.
    const std::optional<QString> extension = OpenAIRequestBody::fileExtension(mimeType);
    if (!extension)
        throw OpenAIError::unsupportedAudioFormat(mimeType);
    if (audio.size() > uploadLimit)
        throw OpenAIError::audioTooLarge(audio.size());
    const std::optional<QUrl> url = endpoint(m_origin, QStringLiteral("/v1/audio/transcriptions"));
    if (!url)
        throw OpenAIError::invalidURL();
    // The key travels in a header: one that is blank or could break the header is no key.
    const std::optional<QString> key = APIKeyStartupPolicy::normalized(apiKey);
    if (!key)
        throw OpenAIError::missingAPIKey();

    const QString boundary = OpenAIRequestBody::newBoundary();

    const QString prefix = QStringLiteral("mode=") + context.mode + QStringLiteral(" model=")
        + ModelCatalog::openAITranscribeModelID() + QStringLiteral(" provider=openai step=stt");
    const QString sendLine = QStringLiteral("api send ") + prefix + QStringLiteral(" audioSec=")
        + oneDecimal(context.audioSeconds) + QStringLiteral(" bytes=") + decimal(audio.size())
        + QStringLiteral(" ext=") + *extension;
    const Clock::time_point start = Clock::now();

    Reply reply;
    QString transcript;
    try {
        reply = send(*url, *key, OpenAIRequestBody::multipartContentType(boundary),
            OpenAIRequestBody::transcription(boundary, transcribeHint, audio, mimeType, *extension),
            prefix, sendLine, context);
        const QJsonValue text = reply.json.value(QLatin1String("text"));
        if (!text.isString())
            throw OpenAIError::invalidResponse(reply.status, reply.body);
        transcript = TextSupport::trimmed(text.toString());
        if (transcript.isEmpty())
            throw OpenAIError::noTranscript(reply.status, reply.body);
    } catch (const std::exception& error) {
        logFailure(error, prefix, start, context);
        throw;
    }
    context.write(QStringLiteral("api ok ") + prefix + QStringLiteral(" elapsed=")
        + oneDecimal(secondsSince(start)) + QStringLiteral(" chars=") + characters(transcript)
        + QStringLiteral(" usedSec=")
        + usageFigure(
            reply.json.value(QLatin1String("usage")).toObject().value(QLatin1String("seconds"))));

    // The transcription-only models stop here; the catalogue is asked for the dictate use
    // whatever the caller's use, as the same ids serve every use.
    if (isTranscribeOnly(model))
        return {transcript, transcript, std::nullopt};

    const QString formatPrefix = QStringLiteral("mode=") + context.mode + QStringLiteral(" model=")
        + model + QStringLiteral(" provider=openai step=format");
    const QString formatSendLine = QStringLiteral("api send ") + formatPrefix
        + QStringLiteral(" chars=") + characters(transcript);
    const Clock::time_point formatStart = Clock::now();
    try {
        const std::optional<QUrl> chatURL
            = endpoint(m_origin, QStringLiteral("/v1/chat/completions"));
        if (!chatURL) {
            context.write(formatSendLine);
            throw OpenAIError::invalidURL();
        }
        const Reply formatted = send(*chatURL, *key, QByteArrayLiteral("application/json"),
            OpenAIRequestBody::formatting(model, prompt, transcript), formatPrefix, formatSendLine,
            context);

        const std::optional<QJsonObject> choice = firstChoice(formatted.json);
        if (!choice)
            throw OpenAIError::invalidResponse(formatted.status, formatted.body);
        const QJsonValue finishReason = choice->value(QLatin1String("finish_reason"));
        if (finishReason.isString() && finishReason.toString() == QLatin1String("content_filter"))
            throw FormattingFailure(QStringLiteral("content_filter"));
        const OpenAIOutputCleaner::Result cleaned
            = OpenAIOutputCleaner::clean(messageContent(choice->value(QLatin1String("message"))));
        if (cleaned.text.isEmpty())
            throw FormattingFailure(QStringLiteral("empty"));
        if (cleaned.unwrapped)
            context.write(QStringLiteral("openai output unwrapped kind=") + *cleaned.unwrapped);

        const QJsonObject usage = formatted.json.value(QLatin1String("usage")).toObject();
        context.write(QStringLiteral("api ok ") + formatPrefix + QStringLiteral(" elapsed=")
            + oneDecimal(secondsSince(formatStart)) + QStringLiteral(" chars=")
            + characters(cleaned.text) + QStringLiteral(" tokens=")
            + usageFigure(usage.value(QLatin1String("prompt_tokens"))) + QStringLiteral("/")
            + usageFigure(usage.value(QLatin1String("completion_tokens"))));
        return {cleaned.text, transcript, std::nullopt};
    } catch (const std::exception& error) {
        logFailure(error, formatPrefix, formatStart, context);
        const QString reason = fallbackReason(error);
        context.write(QStringLiteral("openai format fallback: ") + reason);
        return {transcript, transcript, reason};
    }
}

HttpRequest OpenAIClient::request(
    const QUrl& url, const QString& apiKey, const QByteArray& contentType, QByteArray body) const
{
    HttpRequest result;
    result.method = "POST";
    result.url = url;
    result.setHeader("Authorization", "Bearer " + apiKey.toUtf8());
    result.setHeader("Content-Type", contentType);
    result.body = std::move(body);
    result.timeout = requestTimeout;
    result.totalTimeout = exchangeTimeout;
    return result;
}

OpenAIClient::Reply OpenAIClient::send(const QUrl& url, const QString& apiKey,
    const QByteArray& contentType, QByteArray body, const QString& prefix, const QString& sendLine,
    const GeminiGenerateContext& context)
{
    // A failure that is not retried is logged by the step, timed from the step's start.
    ProviderRequest exchange(
        *m_session, m_networkRetryDelay, &context, sendLine,
        [&prefix](ProviderRequest::Seconds elapsed) {
            return QStringLiteral("api fail ") + prefix + QStringLiteral(" elapsed=")
                + oneDecimal(elapsed.count()) + QStringLiteral(" http=- code=-");
        },
        ProviderRequest::FailureLines::retriedAttempt);
    const HttpResult result
        = exchange.send(request(url, apiKey, contentType, std::move(body))).result;
    const int status = result.response.status;
    if (status < 100)
        throw OpenAIError::invalidHTTPResponse();
    Reply reply;
    reply.status = status;
    // The service may quote the request, key and all.
    reply.body = APIKeyMasking::redacted(QString::fromUtf8(result.body), apiKey);
    if (status < 200 || status > 299)
        throw OpenAIError::response(OpenAIHTTPErrorResponse::parse(status, reply.body));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(result.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw OpenAIError::invalidResponse(status, reply.body);
    reply.json = document.object();
    return reply;
}

} // namespace vocapel
