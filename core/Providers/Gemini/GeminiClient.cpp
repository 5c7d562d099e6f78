#include "GeminiClient.h"

#include "Audio/AudioMediaType.h"
#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/Gemini/GeminiRequestBody.h"
#include "Providers/Keys/APIKeyMasking.h"
#include "Providers/ModelCatalog.h"
#include "Providers/ProviderRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocapel {
namespace {

using LogNumbers::decimal;
using LogNumbers::oneDecimal;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

using Seconds = std::chrono::duration<double>;

QString failLine(const GeminiGenerateContext& context, const QString& model, Seconds elapsed,
    const QString& http, const QString& status)
{
    return QStringLiteral("api fail mode=") + context.mode + QStringLiteral(" model=") + model
        + QStringLiteral(" elapsed=") + oneDecimal(elapsed.count()) + QStringLiteral(" http=")
        + http + QStringLiteral(" status=") + status;
}

QString okLine(const GeminiGenerateContext& context, const QString& model, Seconds elapsed,
    const QString& text)
{
    return QStringLiteral("api ok mode=") + context.mode + QStringLiteral(" model=") + model
        + QStringLiteral(" elapsed=") + oneDecimal(elapsed.count()) + QStringLiteral(" chars=")
        + decimal(TextSupport::graphemeCount(text));
}

// The short name of an upload format for the log lines.
QString formatName(const QString& mimeType)
{
    // A format's own media type gives its extension; any other name its last piece.
    const std::optional<QString> extension = AudioMediaType::extension(mimeType);
    if (extension && AudioMediaType::ofExtension(*extension) == mimeType)
        return *extension;
    const QStringList pieces = mimeType.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

// The context with a sink that tells the upload format on the request's own lines.
GeminiGenerateContext withFormatSuffix(
    const GeminiGenerateContext& context, const QString& mimeType)
{
    GeminiGenerateContext wrapped = context;
    if (!context.log)
        return wrapped;
    wrapped.log = [inner = context.log, suffix = QStringLiteral(" fmt=") + formatName(mimeType)](
                      const QString& line) {
        if (line.startsWith(QLatin1String("api send ")) || line.startsWith(QLatin1String("api ok "))
            || line.startsWith(QLatin1String("api fail ")))
            inner(line + suffix);
        else
            inner(line);
    };
    return wrapped;
}

// The text of a 2xx answer, or why there is none.
struct ExtractedText {
    enum class Kind { text, notJSON, blocked, noText };
    Kind kind = Kind::noText;
    // The text, or the block reason.
    QString value;
};

// An array whose elements are all objects; none for anything else.
std::optional<QJsonArray> arrayOfObjects(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return std::nullopt;
    }
    return array;
}

ExtractedText extractText(const QByteArray& data)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull())
        return {ExtractedText::Kind::notJSON, {}};
    if (!document.isObject())
        return {ExtractedText::Kind::noText, {}};
    const QJsonObject root = document.object();
    if (!root.contains(QLatin1String("candidates"))) {
        const QJsonValue feedback = root.value(QLatin1String("promptFeedback"));
        const QJsonValue reason = feedback.toObject().value(QLatin1String("blockReason"));
        if (feedback.isObject() && reason.isString())
            return {ExtractedText::Kind::blocked, reason.toString()};
    }
    const std::optional<QJsonArray> candidates
        = arrayOfObjects(root.value(QLatin1String("candidates")));
    if (!candidates || candidates->isEmpty())
        return {ExtractedText::Kind::noText, {}};
    const QJsonValue content = candidates->first().toObject().value(QLatin1String("content"));
    if (!content.isObject())
        return {ExtractedText::Kind::noText, {}};
    const std::optional<QJsonArray> parts
        = arrayOfObjects(content.toObject().value(QLatin1String("parts")));
    if (!parts)
        return {ExtractedText::Kind::noText, {}};
    QString joined;
    for (const QJsonValue& part : *parts) {
        const QJsonValue text = part.toObject().value(QLatin1String("text"));
        if (text.isString())
            joined += text.toString();
    }
    joined = TextSupport::trimmed(joined);
    if (joined.isEmpty())
        return {ExtractedText::Kind::noText, {}};
    return {ExtractedText::Kind::text, joined};
}

QString resolvedModel(const QString& model, ModelUse use, const QString& fallback)
{
    const ModelSelection selection = ModelCatalog::selection(model, use);
    return selection.isRecommended() ? fallback : selection.preset->id;
}

GeminiError responseError(int status, const QString& body)
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(status, body));
}

} // namespace

GeminiClient::GeminiClient(std::shared_ptr<HTTPSession> session,
    std::chrono::milliseconds networkRetryDelay, QUrl origin, ProviderRequest::Clock clock)
    : m_session(std::move(session))
    , m_networkRetryDelay(networkRetryDelay)
    , m_origin(std::move(origin))
    , m_clock(std::move(clock))
{
}

QString GeminiClient::generate(const QByteArray& audio, const QString& mimeType,
    const QString& prompt, const QString& model, const QString& apiKey)
{
    return generateAudio(audio, mimeType, prompt, model, apiKey, nullptr);
}

QString GeminiClient::generate(const QByteArray& audio, const QString& mimeType,
    const QString& prompt, const QString& model, const QString& apiKey,
    const GeminiGenerateContext& context)
{
    const GeminiGenerateContext wrapped = withFormatSuffix(context, mimeType);
    return generateAudio(audio, mimeType, prompt, model, apiKey, &wrapped);
}

QString GeminiClient::generateAudio(const QByteArray& audio, const QString& mimeType,
    const QString& prompt, const QString& model, const QString& apiKey,
    const GeminiGenerateContext* context)
{
    const QString modelID
        = resolvedModel(model, ModelUse::dictate, ModelCatalog::recommendedModelID());
    std::optional<QString> level = ModelCatalog::thinking(modelID, ModelUse::dictate);
    if (level && (level->isEmpty() || thinkingRefused(modelID)))
        level.reset();

    APIResponse answer = send(modelID, apiKey,
        GeminiRequestBody::audio(audio, mimeType, prompt, level), audio.size(), context, false);
    if (level) {
        if (isSuccess(answer.status)) {
            setThinkingSupported(modelID, true);
            return readAnswer(answer, modelID, context);
        }
        if (answer.status != 400 || !answer.body.contains(QLatin1String("INVALID_ARGUMENT")))
            throw responseError(answer.status, answer.body);
        // The model rejects the thinking setting: ask once more without it, and never send
        // it to this model again.
        setThinkingSupported(modelID, false);
        answer
            = send(modelID, apiKey, GeminiRequestBody::audio(audio, mimeType, prompt, std::nullopt),
                audio.size(), context, false);
    }
    if (!isSuccess(answer.status))
        throw responseError(answer.status, answer.body);
    return readAnswer(answer, modelID, context);
}

QString GeminiClient::generateText(const QString& prompt, const QString& model,
    const QString& apiKey, const GeminiGenerateContext& context)
{
    const QString modelID
        = resolvedModel(model, ModelUse::convert, ModelCatalog::defaultConvertModelID());
    const APIResponse answer
        = send(modelID, apiKey, GeminiRequestBody::text(prompt), 0, &context, true);
    if (!isSuccess(answer.status))
        throw responseError(answer.status, answer.body);
    return readAnswer(answer, modelID, &context);
}

void GeminiClient::generateQuotaProbe(
    const QString& model, const QString& apiKey, const GeminiGenerateContext& context)
{
    const APIResponse answer
        = send(model, apiKey, GeminiRequestBody::quotaProbe(), 0, &context, false);
    if (!isSuccess(answer.status))
        throw responseError(answer.status, answer.body);
    const ExtractedText extracted = extractText(answer.data);
    const QString text = extracted.kind == ExtractedText::Kind::text ? extracted.value : QString();
    context.write(okLine(context, model, answer.elapsed, text));
}

QUrl GeminiClient::generateURL(const QString& modelID, const QString& apiKey) const
{
    const std::optional<QUrl> url = endpoint(m_origin,
        QStringLiteral("/v1beta/models/") + modelID + QStringLiteral(":generateContent"),
        QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(apiKey)));
    if (!url)
        throw GeminiError::invalidURL();
    return *url;
}

GeminiClient::APIResponse GeminiClient::send(const QString& modelID, const QString& apiKey,
    const QByteArray& body, qint64 byteFigure, const GeminiGenerateContext* context, bool textOnly)
{
    HttpRequest request;
    request.method = "POST";
    request.url = generateURL(modelID, apiKey);
    request.setHeader("Content-Type", "application/json");
    request.body = body;
    request.timeout = textOnly ? textRequestTimeout : requestTimeout;
    request.totalTimeout = exchangeTimeout;

    QString sendLine;
    if (context) {
        sendLine = QStringLiteral("api send mode=") + context->mode + QStringLiteral(" model=")
            + modelID
            + (textOnly ? QStringLiteral(" bytes=") + decimal(body.size())
                        : QStringLiteral(" audioSec=") + oneDecimal(context->audioSeconds)
                        + QStringLiteral(" bytes=") + decimal(byteFigure));
    }
    auto transportFailLine = [&](ProviderRequest::Seconds elapsed) {
        return failLine(*context, modelID, elapsed, QStringLiteral("-"), QStringLiteral("-"));
    };
    ProviderRequest exchange(*m_session, m_networkRetryDelay, context, sendLine,
        context ? std::function(transportFailLine) : nullptr,
        ProviderRequest::FailureLines::everyAttempt, m_clock);
    const ProviderRequest::Answer sent = exchange.send(request);

    const Seconds elapsed = sent.elapsed;
    const int status = sent.result.response.status;
    if (status < 100) {
        if (context)
            context->write(transportFailLine(sent.elapsed));
        throw GeminiError::invalidHTTPResponse();
    }
    // The service may quote the request, key and all.
    APIResponse answer{status, APIKeyMasking::redacted(QString::fromUtf8(sent.result.body), apiKey),
        sent.result.body, elapsed};
    if (!isSuccess(status) && context) {
        const GeminiHTTPErrorResponse parsed = GeminiHTTPErrorResponse::parse(status, answer.body);
        context->write(failLine(*context, modelID, elapsed, decimal(status),
            parsed.status.value_or(QStringLiteral("-"))));
        if (status == 429) {
            const GeminiQuotaDetails details = GeminiQuotaDetails::parse(answer.body);
            context->write(QStringLiteral("api 429: quotaId=")
                + details.quotaID.value_or(QStringLiteral("-")) + QStringLiteral(" quotaMetric=")
                + GeminiQuotaLogDetails::quotaMetric(answer.body).value_or(QStringLiteral("-"))
                + QStringLiteral(" retryDelay=") + details.retryDelay.value_or(QStringLiteral("-"))
                + QStringLiteral(" model=") + modelID + QStringLiteral(" audioSec=")
                + oneDecimal(context->audioSeconds));
        }
    }
    return answer;
}

QString GeminiClient::readAnswer(
    const APIResponse& answer, const QString& modelID, const GeminiGenerateContext* context) const
{
    const ExtractedText extracted = extractText(answer.data);
    if (extracted.kind == ExtractedText::Kind::text) {
        if (context)
            context->write(okLine(*context, modelID, answer.elapsed, extracted.value));
        return extracted.value;
    }
    // What the failure tells is read from the masked text, never from the raw bytes.
    const ExtractedText failure = extractText(answer.body.toUtf8());
    if (context) {
        QString line = failLine(
            *context, modelID, answer.elapsed, decimal(answer.status), QStringLiteral("-"));
        if (failure.kind == ExtractedText::Kind::blocked)
            line += QStringLiteral(" block=") + failure.value;
        context->write(line);
    }
    switch (failure.kind) {
    case ExtractedText::Kind::notJSON:
        throw GeminiError::invalidResponse(answer.status, answer.body);
    case ExtractedText::Kind::blocked:
        throw GeminiError::blocked(failure.value, answer.status, answer.body);
    default:
        throw GeminiError::noTranscript(answer.status, answer.body);
    }
}

bool GeminiClient::thinkingRefused(const QString& modelID) const
{
    std::lock_guard lock(m_thinkingLock);
    const auto found = m_thinkingSupported.constFind(modelID);
    return found != m_thinkingSupported.cend() && !found.value();
}

void GeminiClient::setThinkingSupported(const QString& modelID, bool supported)
{
    std::lock_guard lock(m_thinkingLock);
    m_thinkingSupported.insert(modelID, supported);
}

} // namespace vocapel
