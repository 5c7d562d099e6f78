#include "Providers/GeminiErrorLog.h"

#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/OpenAI/OpenAIError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vocapel;

TEST(GeminiErrorLog, CutsBodiesOfUnreadableAnswersButKeepsHTTPFailureBodies)
{
    // 2,001 characters, the last one a flag emoji of four UTF-16 units.
    const QString body = QString(2000, QLatin1Char('x')) + QStringLiteral("🇯🇵");
    const QString cut = QString(2000, QLatin1Char('x'));
    const QString prefix = QStringLiteral("; response body (first 2000 chars): ");
    struct Case {
        const char* name;
        const std::exception& error;
        QString expected;
    };
    const GeminiError geminiInvalid = GeminiError::invalidResponse(200, body);
    const GeminiError geminiEmpty = GeminiError::noTranscript(200, body);
    const GeminiError geminiBlocked = GeminiError::blocked("SAFETY", 200, body);
    const GeminiError geminiResponse
        = GeminiError::response(GeminiHTTPErrorResponse::parse(500, body));
    const GeminiError geminiAPI = GeminiError::api("Gemini APIキーが設定されていません");
    const OpenAIError openAIInvalid = OpenAIError::invalidResponse(0, body);
    const OpenAIError openAIEmpty = OpenAIError::noTranscript(200, "");
    const OpenAIError openAIResponse
        = OpenAIError::response(OpenAIHTTPErrorResponse::parse(400, body));
    const OpenAIError openAIMissing = OpenAIError::missingAPIKey();
    const UrlLoadingError timedOut(UrlLoadingError::TimedOut);
    const std::runtime_error other("plain failure");
    const Case cases[] = {
        {"gemini invalid response", geminiInvalid,
            "HTTP 200; Gemini APIのJSON応答を読み取れません" + prefix + cut},
        {"gemini no transcript", geminiEmpty,
            "HTTP 200; Gemini APIの応答に文字起こしがありません" + prefix + cut},
        {"gemini blocked", geminiBlocked,
            "HTTP 200; Gemini が入力をブロックしました（理由: SAFETY）" + prefix + cut},
        {"gemini response keeps the whole body", geminiResponse, "HTTP 500: " + body},
        {"gemini api", geminiAPI, "Gemini APIキーが設定されていません"},
        {"openai invalid response", openAIInvalid,
            "HTTP 0; OpenAI API のJSON応答を読み取れません" + prefix + cut},
        {"openai no transcript", openAIEmpty,
            "HTTP 200; OpenAI API の応答に文字起こしがありません" + prefix},
        {"openai response", openAIResponse,
            "HTTP 400; OpenAI API のリクエストが失敗しました（HTTP 400）" + prefix + cut},
        {"openai missing key", openAIMissing, "OpenAI APIキーが設定されていません"},
        {"transport", timedOut, timedOut.description()},
        {"other", other, "plain failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeminiErrorLog::description(c.error), c.expected);
    }
}
