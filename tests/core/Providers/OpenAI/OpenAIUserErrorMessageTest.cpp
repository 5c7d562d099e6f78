#include "Providers/OpenAI/OpenAIUserErrorMessage.h"

#include "Providers/Gemini/GeminiError.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/OpenAI/OpenAIError.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const char* const unknownText
    = "⚠ 文字起こしできませんでした。OpenAI "
      "側の一時的な問題のことが多いので、少し待ってもう一度お試しください";
const char* const keyRefused = "⚠ OpenAI の APIキーが無効です（設定ページで確認してください）";
const char* const noCredit = "⚠ OpenAI の残高（クレジット）がありません。platform.openai.com "
                             "で支払いの設定を確認してください";
const char* const rateLimited
    = "⚠ OpenAI 側の回数制限にかかりました。少し待ってもう一度お試しください";
const char* const busy
    = "⚠ OpenAI "
      "側が混雑・障害中です。ボカペルの不具合ではありません。数分おいてもう一度お試しください";

OpenAIError response(int status, const char* body)
{
    return OpenAIError::response(OpenAIHTTPErrorResponse::parse(status, QString::fromUtf8(body)));
}

} // namespace

TEST(OpenAIUserErrorMessage, MapsEveryCaseWithoutKind)
{
    const QString longMessage = QString(100, QChar(0x3042));
    const QString longBody
        = QStringLiteral(R"({"error":{"message":")") + longMessage + QStringLiteral(R"("}})");
    struct Case {
        const char* name;
        OpenAIError error;
        QString expected;
    };
    const Case cases[] = {
        {"invalid response", OpenAIError::invalidResponse(200, "<"), unknownText},
        {"no transcript", OpenAIError::noTranscript(200, "{}"),
            GeminiUserErrorMessage::noTranscript()},
        {"format", OpenAIError::unsupportedAudioFormat("audio/ogg"),
            "⚠ OpenAI のモデルはこの音声の形式に対応していません（wav / mp3 / m4a）"},
        {"too large", OpenAIError::audioTooLarge(30000000),
            "⚠ ファイルが大きすぎます（OpenAI は 1 ファイル 25 MB "
            "まで）。ファイル文字起こしのモデルで Gemini を選ぶか、ファイルを分けてください"},
        {"401", response(401, ""), keyRefused},
        {"invalid_api_key code under 400", response(400, R"({"error":{"code":"invalid_api_key"}})"),
            keyRefused},
        {"404", response(404, ""),
            "⚠ OpenAI のモデル名が見つかりません（「デフォルト」に戻すと直ります）"},
        {"429 insufficient_quota type", response(429, R"({"error":{"type":"insufficient_quota"}})"),
            noCredit},
        {"429 insufficient_quota code", response(429, R"({"error":{"code":"insufficient_quota"}})"),
            noCredit},
        {"429 other",
            response(429, R"({"error":{"type":"requests","code":"rate_limit_exceeded"}})"),
            rateLimited},
        {"429 code compared exactly", response(429, R"({"error":{"code":"Insufficient_Quota"}})"),
            rateLimited},
        {"500", response(500, ""), busy},
        {"502", response(502, ""), busy},
        {"503", response(503, ""), busy},
        {"504", response(504, ""), busy},
        {"400 empty message", response(400, R"({"error":{"message":""}})"),
            "⚠ OpenAI が受け付けませんでした（）"},
        {"400 without message", response(400, R"({"error":{}})"),
            "⚠ OpenAI が受け付けませんでした（HTTP 400）"},
        {"418 unparseable", response(418, "teapot"), "⚠ OpenAI が受け付けませんでした（HTTP 418）"},
        {"long message cut to 80 characters", response(400, longBody.toUtf8().constData()),
            QStringLiteral("⚠ OpenAI が受け付けませんでした（") + longMessage.left(80)
                + QStringLiteral("）")},
        {"invalid URL", OpenAIError::invalidURL(), unknownText},
        {"invalid HTTP response", OpenAIError::invalidHTTPResponse(), unknownText},
        {"missing key", OpenAIError::missingAPIKey(),
            "⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GeminiUserErrorPresentation> p
            = OpenAIUserErrorMessage::presentation(c.error);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->message, c.expected);
        EXPECT_EQ(p->recentErrorKind, std::nullopt);
        EXPECT_EQ(p->quotaDetails, std::nullopt);
    }
}

TEST(OpenAIUserErrorMessage, IgnoresOtherErrors)
{
    EXPECT_EQ(OpenAIUserErrorMessage::presentation(GeminiError::invalidURL()), std::nullopt);
    EXPECT_EQ(OpenAIUserErrorMessage::presentation(std::runtime_error("x")), std::nullopt);
}
