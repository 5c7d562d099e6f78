#include "Providers/Gemini/GeminiError.h"
#include "Providers/OpenAI/OpenAIError.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(GeminiError, Descriptions)
{
    const QString body = QStringLiteral(R"({"error":{"code":503}})");
    struct Case {
        GeminiError error;
        const char* expected;
    };
    const Case cases[] = {
        {GeminiError::invalidResponse(200, "<html>"), "Gemini APIのJSON応答を読み取れません"},
        {GeminiError::blocked("PROHIBITED_CONTENT", 200, "{}"),
            "Gemini が入力をブロックしました（理由: PROHIBITED_CONTENT）"},
        {GeminiError::noTranscript(200, ""), "Gemini APIの応答に文字起こしがありません"},
        {GeminiError::api("Gemini APIキーが設定されていません"),
            "Gemini APIキーが設定されていません"},
        {GeminiError::response(GeminiHTTPErrorResponse::parse(503, body)),
            R"(HTTP 503: {"error":{"code":503}})"},
        {GeminiError::invalidURL(), "Gemini APIのURLを作成できません"},
        {GeminiError::invalidHTTPResponse(), "Gemini APIのHTTP応答を読み取れません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.error.description(), QString::fromUtf8(c.expected));
        EXPECT_STREQ(c.error.what(), c.expected);
    }
}

TEST(GeminiError, KeepsItsPayload)
{
    const GeminiError blocked = GeminiError::blocked("SAFETY", 200, "body");
    EXPECT_EQ(blocked.kind(), GeminiError::Kind::blocked);
    EXPECT_EQ(blocked.reason(), "SAFETY");
    EXPECT_EQ(blocked.httpStatus(), 200);
    EXPECT_EQ(blocked.responseBody(), "body");
    EXPECT_EQ(blocked, GeminiError::blocked("SAFETY", 200, "body"));
    EXPECT_FALSE(blocked == GeminiError::blocked("OTHER", 200, "body"));

    const GeminiError response = GeminiError::response(GeminiHTTPErrorResponse::parse(404, "x"));
    EXPECT_EQ(response.httpStatus(), 404);
    EXPECT_EQ(response.httpErrorResponse().rawBody, "x");
}

TEST(OpenAIError, Descriptions)
{
    struct Case {
        OpenAIError error;
        const char* expected;
    };
    const Case cases[] = {
        {OpenAIError::invalidResponse(0, "formatting failed"),
            "OpenAI API のJSON応答を読み取れません"},
        {OpenAIError::noTranscript(200, "{}"), "OpenAI API の応答に文字起こしがありません"},
        {OpenAIError::unsupportedAudioFormat("audio/flac"),
            "OpenAI API の非対応音声形式: audio/flac"},
        {OpenAIError::audioTooLarge(26214401),
            "OpenAI API の音声サイズ上限を超えています（26214401 bytes）"},
        {OpenAIError::response(OpenAIHTTPErrorResponse::parse(429, "{}")),
            "OpenAI API のリクエストが失敗しました（HTTP 429）"},
        {OpenAIError::invalidURL(), "OpenAI API のURLを作成できません"},
        {OpenAIError::invalidHTTPResponse(), "OpenAI API のHTTP応答を読み取れません"},
        {OpenAIError::missingAPIKey(), "OpenAI APIキーが設定されていません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.error.description(), QString::fromUtf8(c.expected));
    }
    const OpenAIError invalid = OpenAIError::invalidResponse(0, "formatting failed");
    EXPECT_EQ(invalid.httpStatus(), 0);
    EXPECT_EQ(invalid.responseBody(), "formatting failed");
    EXPECT_EQ(OpenAIError::audioTooLarge(5).bytes(), 5);
}
