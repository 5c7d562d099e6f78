#include "OpenAIUserErrorMessage.h"

#include "Foundation/TextSupport.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Providers/ProviderWebPages.h"

namespace vocapel::OpenAIUserErrorMessage {
namespace {

QString unknownText()
{
    return QStringLiteral("⚠ 文字起こしできませんでした。OpenAI 側の一時的な問題のことが多いので、"
                          "少し待ってもう一度お試しください");
}

QString responseText(const OpenAIHTTPErrorResponse& r)
{
    const int status = r.httpStatus;
    if (status == 401 || r.code == QLatin1String("invalid_api_key"))
        return QStringLiteral("⚠ OpenAI の APIキーが無効です（設定ページで確認してください）");
    if (status == 404)
        return QStringLiteral(
            "⚠ OpenAI のモデル名が見つかりません（「デフォルト」に戻すと直ります）");
    if (status == 429) {
        if (r.code == QLatin1String("insufficient_quota")
            || r.type == QLatin1String("insufficient_quota"))
            return QStringLiteral("⚠ OpenAI の残高（クレジット）がありません。")
                + ProviderWebPages::openAIPlatformHost()
                + QStringLiteral(" で支払いの設定を確認してください");
        return QStringLiteral(
            "⚠ OpenAI 側の回数制限にかかりました。少し待ってもう一度お試しください");
    }
    if (status == 500 || status == 502 || status == 503 || status == 504)
        return QStringLiteral("⚠ OpenAI 側が混雑・障害中です。ボカペルの不具合ではありません。"
                              "数分おいてもう一度お試しください");
    const QString detail = r.message
        ? TextSupport::prefixGraphemes(*r.message, 80)
        : QStringLiteral("HTTP ") + TextSupport::formatFixed(status, 0);
    return QStringLiteral("⚠ OpenAI が受け付けませんでした（") + detail + QStringLiteral("）");
}

QString text(const OpenAIError& error)
{
    switch (error.kind()) {
    case OpenAIError::Kind::invalidResponse:
    case OpenAIError::Kind::invalidURL:
    case OpenAIError::Kind::invalidHTTPResponse:
        return unknownText();
    case OpenAIError::Kind::noTranscript:
        return GeminiUserErrorMessage::noTranscript();
    case OpenAIError::Kind::unsupportedAudioFormat:
        return QStringLiteral(
            "⚠ OpenAI のモデルはこの音声の形式に対応していません（wav / mp3 / m4a）");
    case OpenAIError::Kind::audioTooLarge:
        return QStringLiteral(
            "⚠ ファイルが大きすぎます（OpenAI は 1 ファイル 25 MB まで）。"
            "ファイル文字起こしのモデルで Gemini を選ぶか、ファイルを分けてください");
    case OpenAIError::Kind::response:
        return responseText(error.httpErrorResponse());
    case OpenAIError::Kind::missingAPIKey:
        return QStringLiteral("⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）");
    }
    return unknownText();
}

} // namespace

std::optional<GeminiUserErrorPresentation> presentation(const std::exception& error)
{
    const auto* openAI = dynamic_cast<const OpenAIError*>(&error);
    if (!openAI)
        return std::nullopt;
    return GeminiUserErrorPresentation{text(*openAI), std::nullopt, std::nullopt};
}

} // namespace vocapel::OpenAIUserErrorMessage
