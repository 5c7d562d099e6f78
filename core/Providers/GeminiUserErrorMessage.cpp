#include "GeminiUserErrorMessage.h"

#include "Foundation/TextSupport.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/OpenAI/OpenAIUserErrorMessage.h"

#include <set>

namespace vocapel::GeminiUserErrorMessage {
namespace {

const QString& keyRefused()
{
    static const QString text
        = QStringLiteral("⚠ APIキーが無効です（設定ページで確認してください）");
    return text;
}

const QString& modelUnknown()
{
    static const QString text = QStringLiteral(
        "⚠ モデル名が見つかりません（「おすすめのモデルを使う」に戻すと直ります）");
    return text;
}

const QString& busy()
{
    static const QString text
        = QStringLiteral("⚠ Google（Gemini）側が混雑・障害中です。ボカペルの不具合ではありません。"
                         "数分おいてもう一度お試しください");
    return text;
}

const QString& noConnection()
{
    static const QString text = QStringLiteral("⚠ 通信できません。ネット接続を確認してください");
    return text;
}

QString blockedText(const QString& reason)
{
    return QStringLiteral("⚠ Gemini が今回の音声をブロックしました（理由: ") + reason
        + QStringLiteral("）。ボカペルの判定ではありません");
}

// "resource-exhausted" and "Resource Exhausted" read as "RESOURCE_EXHAUSTED".
QString token(const QString& text)
{
    return TextSupport::trimmed(text)
        .toUpper()
        .replace(QLatin1Char('-'), QLatin1Char('_'))
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool mentionsAPIKey(const GeminiHTTPErrorResponse& response)
{
    const QString text = response.message.value_or(response.rawBody)
                             .toLower()
                             .replace(QLatin1Char('_'), QLatin1Char(' '))
                             .replace(QLatin1Char('-'), QLatin1Char(' '));
    return text.contains(QLatin1String("api key")) || text.contains(QLatin1String("apikey"));
}

} // namespace

const QString& quota()
{
    static const QString text
        = QStringLiteral("⚠ Gemini API 側で制限がかかっています（ボカペルの不具合ではありません）");
    return text;
}

const QString& noTranscript()
{
    static const QString text = QStringLiteral(
        "⚠ 音声を認識できませんでした（声が小さいか、雑音だけの可能性があります）");
    return text;
}

const QString& unknown()
{
    static const QString text
        = QStringLiteral("⚠ 文字起こしできませんでした。Google 側の一時的な問題のことが多いので、"
                         "少し待ってもう一度お試しください");
    return text;
}

GeminiUserErrorPresentation presentation(const GeminiHTTPErrorResponse& response)
{
    std::set<QString> tokens;
    if (response.code)
        tokens.insert(token(*response.code));
    if (response.status)
        tokens.insert(token(*response.status));
    std::set<qint64> codes{response.httpStatus};
    if (response.code) {
        if (const std::optional<qint64> code = TextSupport::parseDecimalInteger(*response.code))
            codes.insert(*code);
    }
    const auto hasCode = [&](qint64 code) { return codes.contains(code); };
    const auto hasToken = [&](const char* name) { return tokens.contains(QLatin1String(name)); };

    if (hasCode(429) || hasToken("RESOURCE_EXHAUSTED"))
        return {
            quota(), RecentAPIErrorKind::rateLimit(), GeminiQuotaDetails::parse(response.rawBody)};
    if ((mentionsAPIKey(response) && (hasCode(400) || hasToken("INVALID_ARGUMENT"))) || hasCode(401)
        || hasCode(403) || hasToken("PERMISSION_DENIED") || hasToken("UNAUTHENTICATED"))
        return {keyRefused(), RecentAPIErrorKind::invalidAPIKey(), std::nullopt};
    if (hasCode(404) || hasToken("NOT_FOUND"))
        return {modelUnknown(), RecentAPIErrorKind::modelNotFound(), std::nullopt};
    if (hasCode(500) || hasCode(503) || hasToken("UNAVAILABLE") || hasToken("INTERNAL"))
        return {busy(), RecentAPIErrorKind::serverBusy(), std::nullopt};
    return {unknown(), std::nullopt, std::nullopt};
}

GeminiUserErrorPresentation presentation(const std::exception& error)
{
    if (std::optional<GeminiUserErrorPresentation> openAI
        = OpenAIUserErrorMessage::presentation(error))
        return *openAI;
    if (const auto* gemini = dynamic_cast<const GeminiError*>(&error)) {
        switch (gemini->kind()) {
        case GeminiError::Kind::blocked:
            return {blockedText(gemini->reason()), RecentAPIErrorKind::blocked(gemini->reason()),
                std::nullopt};
        case GeminiError::Kind::noTranscript:
            return {noTranscript(), std::nullopt, std::nullopt};
        case GeminiError::Kind::response:
            return presentation(gemini->httpErrorResponse());
        default:
            break;
        }
    }
    // Every transport failure, whatever its code (timeouts and cancelled loads too).
    if (dynamic_cast<const UrlLoadingError*>(&error))
        return {noConnection(), RecentAPIErrorKind::connectivity(), std::nullopt};
    return {unknown(), std::nullopt, std::nullopt};
}

QString message(const GeminiHTTPErrorResponse& response)
{
    return presentation(response).message;
}

QString message(const std::exception& error)
{
    return presentation(error).message;
}

} // namespace vocapel::GeminiUserErrorMessage
