#include "Providers/GeminiUserErrorMessage.h"

#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/OpenAI/OpenAIError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vocapel;

namespace {

const QString keyRefused = QStringLiteral("⚠ APIキーが無効です（設定ページで確認してください）");
const QString modelUnknown
    = QStringLiteral("⚠ モデル名が見つかりません（「おすすめのモデルを使う」に戻すと直ります）");
const QString busy = QStringLiteral("⚠ "
                                    "Google（Gemini）側が混雑・障害中です。ボカペルの不具合ではあり"
                                    "ません。数分おいてもう一度お試しください");
const QString noConnection = QStringLiteral("⚠ 通信できません。ネット接続を確認してください");

enum class Expect { quota, key, model, busy, unknown };

QString body(const char* code, const char* status, const char* message)
{
    QJsonObject error;
    if (code)
        error.insert("code", QString::fromUtf8(code).toInt());
    if (status)
        error.insert("status", QString::fromUtf8(status));
    if (message)
        error.insert("message", QString::fromUtf8(message));
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"error", error}}).toJson());
}

} // namespace

TEST(GeminiUserErrorMessageTexts, AreTheSharedConstants)
{
    EXPECT_EQ(GeminiUserErrorMessage::quota(),
        QStringLiteral("⚠ Gemini API 側で制限がかかっています（ボカペルの不具合ではありません）"));
    EXPECT_EQ(GeminiUserErrorMessage::noTranscript(),
        QStringLiteral("⚠ 音声を認識できませんでした（声が小さいか、雑音だけの可能性があります）"));
    EXPECT_EQ(GeminiUserErrorMessage::unknown(),
        QStringLiteral("⚠ 文字起こしできませんでした。Google "
                       "側の一時的な問題のことが多いので、少し待ってもう一度お試しください"));
}

TEST(GeminiUserErrorMessageHTTP, MapsStatusCodeAndBodyByRuleOrder)
{
    struct Case {
        const char* name;
        int httpStatus;
        QString body;
        Expect expected;
    };
    const Case cases[] = {
        {"429", 429, "", Expect::quota},
        {"code 429 under status 400", 400, body("429", nullptr, nullptr), Expect::quota},
        {"resource-exhausted spelled loosely", 400, body(nullptr, "resource-exhausted", nullptr),
            Expect::quota},
        {"status with blanks", 200, body(nullptr, " Resource Exhausted\n", nullptr), Expect::quota},
        {"429 naming an API key", 429, body(nullptr, nullptr, "API key quota"), Expect::quota},
        {"400 API key", 400, body("400", "INVALID_ARGUMENT", "API key not valid."), Expect::key},
        {"400 api_key", 400, body(nullptr, "INVALID_ARGUMENT", "bad api_key"), Expect::key},
        {"400 Api-Key", 400, body(nullptr, "INVALID_ARGUMENT", "Api-Key missing"), Expect::key},
        {"400 APIKEY", 400, body(nullptr, "INVALID_ARGUMENT", "APIKEY"), Expect::key},
        {"invalid argument token alone", 200, body(nullptr, "invalid argument", "api key bad"),
            Expect::key},
        {"400 raw body mentions the key", 400, "api key rejected", Expect::key},
        {"400 without a key mention", 400,
            body("400", "INVALID_ARGUMENT", "Request contains an invalid argument."),
            Expect::unknown},
        {"403 whatever the message", 403, body(nullptr, nullptr, "quota project"), Expect::key},
        {"401", 401, "", Expect::key},
        {"permission denied", 400, body(nullptr, "PERMISSION_DENIED", nullptr), Expect::key},
        {"unauthenticated", 418, body(nullptr, "unauthenticated", nullptr), Expect::key},
        {"404", 404, "", Expect::model},
        {"not found status", 400, body(nullptr, "NOT_FOUND", nullptr), Expect::model},
        {"500", 500, "", Expect::busy},
        {"503 unparseable", 503, "<html>", Expect::busy},
        {"unavailable", 502, body(nullptr, "UNAVAILABLE", nullptr), Expect::busy},
        {"internal", 400, body(nullptr, "INTERNAL", nullptr), Expect::busy},
        {"502 without status", 502, "", Expect::unknown},
        {"504 without status", 504, "Gateway Timeout", Expect::unknown},
        {"418", 418, "", Expect::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeminiUserErrorPresentation p = GeminiUserErrorMessage::presentation(
            GeminiHTTPErrorResponse::parse(c.httpStatus, c.body));
        switch (c.expected) {
        case Expect::quota:
            EXPECT_EQ(p.message, GeminiUserErrorMessage::quota());
            EXPECT_EQ(p.recentErrorKind, RecentAPIErrorKind::rateLimit());
            EXPECT_EQ(p.quotaDetails, GeminiQuotaDetails::parse(c.body));
            break;
        case Expect::key:
            EXPECT_EQ(p.message, keyRefused);
            EXPECT_EQ(p.recentErrorKind, RecentAPIErrorKind::invalidAPIKey());
            break;
        case Expect::model:
            EXPECT_EQ(p.message, modelUnknown);
            EXPECT_EQ(p.recentErrorKind, RecentAPIErrorKind::modelNotFound());
            break;
        case Expect::busy:
            EXPECT_EQ(p.message, busy);
            EXPECT_EQ(p.recentErrorKind, RecentAPIErrorKind::serverBusy());
            break;
        case Expect::unknown:
            EXPECT_EQ(p.message, GeminiUserErrorMessage::unknown());
            EXPECT_EQ(p.recentErrorKind, std::nullopt);
            break;
        }
        if (c.expected != Expect::quota) {
            EXPECT_EQ(p.quotaDetails, std::nullopt);
        }
        EXPECT_EQ(
            GeminiUserErrorMessage::message(GeminiHTTPErrorResponse::parse(c.httpStatus, c.body)),
            p.message);
    }
}

TEST(GeminiUserErrorMessageHTTP, RateLimitCarriesTheQuotaDetails)
{
    const QString body = QStringLiteral(R"({"error":{"code":429,"status":"RESOURCE_EXHAUSTED",
        "message":"Quota exceeded. See https://ai.google.dev/gemini-api/docs/rate-limits.",
        "details":[{"@type":"type.googleapis.com/google.rpc.QuotaFailure",
                    "violations":[{"quotaId":"GenerateRequestsPerDayPerProjectPerModel-FreeTier"}]},
                   {"@type":"type.googleapis.com/google.rpc.RetryInfo","retryDelay":"37s"}]}})");
    const GeminiUserErrorPresentation p
        = GeminiUserErrorMessage::presentation(GeminiHTTPErrorResponse::parse(429, body));
    ASSERT_TRUE(p.quotaDetails);
    EXPECT_EQ(p.quotaDetails->quotaID, "GenerateRequestsPerDayPerProjectPerModel-FreeTier");
    EXPECT_EQ(p.quotaDetails->retryDelay, "37s");
    EXPECT_EQ(p.quotaDetails->urls,
        QList<QUrl>{QUrl("https://ai.google.dev/gemini-api/docs/rate-limits")});
}

TEST(GeminiUserErrorMessageAnyError, MapsClientTransportAndOtherErrors)
{
    // Gemini errors.
    const GeminiUserErrorPresentation blocked = GeminiUserErrorMessage::presentation(
        GeminiError::blocked("PROHIBITED_CONTENT", 200, "{}"));
    EXPECT_EQ(blocked.message,
        QStringLiteral("⚠ Gemini が今回の音声をブロックしました（理由: "
                       "PROHIBITED_CONTENT）。ボカペルの判定ではありません"));
    EXPECT_EQ(blocked.recentErrorKind, RecentAPIErrorKind::blocked("PROHIBITED_CONTENT"));
    EXPECT_NE(blocked.recentErrorKind, RecentAPIErrorKind::blocked("OTHER"));
    EXPECT_EQ(blocked.quotaDetails, std::nullopt);

    EXPECT_EQ(GeminiUserErrorMessage::presentation(GeminiError::noTranscript(200, "")),
        (GeminiUserErrorPresentation{
            GeminiUserErrorMessage::noTranscript(), std::nullopt, std::nullopt}));
    EXPECT_EQ(GeminiUserErrorMessage::presentation(
                  GeminiError::response(GeminiHTTPErrorResponse::parse(503, ""))),
        GeminiUserErrorMessage::presentation(GeminiHTTPErrorResponse::parse(503, "")));

    const GeminiUserErrorPresentation unknown{
        GeminiUserErrorMessage::unknown(), std::nullopt, std::nullopt};
    EXPECT_EQ(GeminiUserErrorMessage::presentation(GeminiError::api("x")), unknown);
    EXPECT_EQ(GeminiUserErrorMessage::presentation(GeminiError::invalidURL()), unknown);
    EXPECT_EQ(
        GeminiUserErrorMessage::presentation(GeminiError::invalidResponse(200, "<")), unknown);
    EXPECT_EQ(GeminiUserErrorMessage::presentation(GeminiError::invalidHTTPResponse()), unknown);
    EXPECT_EQ(GeminiUserErrorMessage::presentation(std::runtime_error("boom")), unknown);

    // OpenAI errors go through their own mapping and never carry a kind.
    const GeminiUserErrorPresentation openAI
        = GeminiUserErrorMessage::presentation(OpenAIError::missingAPIKey());
    EXPECT_EQ(openAI.message,
        QStringLiteral("⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）"));
    EXPECT_EQ(openAI.recentErrorKind, std::nullopt);
}

TEST(GeminiUserErrorMessageAnyError, EveryTransportFailureIsConnectivity)
{
    for (int code : {-1001, -1003, -1004, -1005, -1006, -1009, -999, -1, -1200}) {
        SCOPED_TRACE(code);
        const GeminiUserErrorPresentation p
            = GeminiUserErrorMessage::presentation(UrlLoadingError(code));
        EXPECT_EQ(p.message, noConnection);
        EXPECT_EQ(p.recentErrorKind, RecentAPIErrorKind::connectivity());
        EXPECT_EQ(p.quotaDetails, std::nullopt);
    }
}
