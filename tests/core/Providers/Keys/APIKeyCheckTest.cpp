#include "Providers/Keys/APIKeyCheck.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using O = APIKeyTestOutcome;

const char* const invalidKeyDetails
    = R"({"error":{"code":400,"status":"INVALID_ARGUMENT","details":[{"reason":"API_KEY_INVALID"}]}})";

} // namespace

TEST(APIKeyCheck, ClassifiesOpenAIResponsesByStatusAlone)
{
    struct Case {
        int status;
        O outcome;
    };
    const Case cases[] = {
        {200, O::ok},
        {401, O::invalidKey},
        {403, O::noPermission},
        {404, O::modelUnavailable},
        {429, O::okRateLimited},
        {500, O::serverBusy},
        {503, O::serverBusy},
        {599, O::serverBusy},
        {400, O::unknown},
        {201, O::unknown},
        {600, O::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The body never changes the outcome, not even one naming an invalid key.
        const APIKeyTestResult result
            = APIKeyCheck::openAI(c.status, invalidKeyDetails, QStringLiteral("gpt-6-luna"));
        EXPECT_EQ(result, (APIKeyTestResult{c.outcome, c.status, QStringLiteral("gpt-6-luna")}));
    }
}

TEST(APIKeyCheck, ClassifiesGeminiResponsesByStatusAndInvalidKeyMarks)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        O outcome;
    };
    const Case cases[] = {
        {"200", 200, "{}", O::ok},
        {"400 details reason", 400, invalidKeyDetails, O::invalidKey},
        {"400 error status", 400, R"({"error":{"status":"API_KEY_INVALID"}})", O::invalidKey},
        {"400 reason among other details", 400,
            R"({"error":{"details":[{"@type":"x"},{"reason":"API_KEY_INVALID"}]}})", O::invalidKey},
        {"400 other reason", 400,
            R"({"error":{"status":"INVALID_ARGUMENT","details":[{"reason":"BAD"}]}})", O::unknown},
        {"400 details not a list", 400, R"({"error":{"details":{"reason":"API_KEY_INVALID"}}})",
            O::unknown},
        {"400 details with a non-object", 400,
            R"({"error":{"details":["x",{"reason":"API_KEY_INVALID"}]}})", O::unknown},
        {"400 error not an object", 400, R"({"error":"API_KEY_INVALID"})", O::unknown},
        {"400 not JSON", 400, "API_KEY_INVALID", O::unknown},
        {"400 empty", 400, "", O::unknown},
        {"401", 401, "", O::invalidKey},
        {"403", 403, "", O::noPermission},
        {"404 blames no model", 404, "", O::unknown},
        {"429", 429, "", O::okRateLimited},
        {"500", 500, "", O::serverBusy},
        {"503", 503, "", O::serverBusy},
        {"302", 302, "", O::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(APIKeyCheck::gemini(c.status, QString::fromUtf8(c.body)),
            (APIKeyTestResult{c.outcome, c.status, std::nullopt}));
    }
}

TEST(APIKeyCheck, ResultLinesPerProvider)
{
    const QString network = "✗ 通信できません。ネットにつながっているか確認してください";
    const QString invalidKey = "✗ キーが正しくありません。コピーし直して入れてください";
    struct Case {
        const char* name;
        ModelProvider provider;
        O outcome;
        std::optional<int> status;
        const char* model; // none when null
        QString expected;
    };
    const auto openai = ModelProvider::openai;
    const auto gemini = ModelProvider::gemini;
    const Case cases[] = {
        {"gemini ok", gemini, O::ok, 200, nullptr, "✓ このキーは使えます"},
        {"openai ok", openai, O::ok, 200, "gpt-6-luna",
            "✓ このキーは使えます（gpt-transcribe と gpt-6-luna を確認）"},
        {"gemini rate limited", gemini, O::okRateLimited, 429, nullptr,
            "✓ キーは有効です。ただ今は利用上限にかかっています（少し待ってから使ってください）"},
        {"openai rate limited", openai, O::okRateLimited, 429, "gpt-6-luna",
            "✓ キーは有効です。ただ今は利用上限にかかっています（少し待つか、OpenAI "
            "の残高を確認してください）"},
        {"gemini invalid key", gemini, O::invalidKey, 400, nullptr, invalidKey},
        {"openai invalid key", openai, O::invalidKey, 401, "gpt-transcribe", invalidKey},
        {"openai model unavailable", openai, O::modelUnavailable, 404, "gpt-transcribe",
            "✗ このキーでは gpt-transcribe を使えません（OpenAI "
            "のプロジェクトの設定を確認してください）"},
        {"openai model unavailable without model", openai, O::modelUnavailable, 404, nullptr,
            "✗ このキーでは  を使えません（OpenAI のプロジェクトの設定を確認してください）"},
        {"gemini model unavailable reads as unknown", gemini, O::modelUnavailable, 404, nullptr,
            "✗ 確認できませんでした（HTTP 404）"},
        {"gemini no permission", gemini, O::noPermission, 403, nullptr,
            "✗ このキーでは Gemini API を使えません。Google AI Studio "
            "でキーの制限を確認してください"},
        {"openai no permission", openai, O::noPermission, 403, "gpt-transcribe",
            "✗ キーは認識されましたが、権限が足りません。制限付きキーなら「Models」を "
            "Read、「Model capabilities」を Write にしてください"},
        {"gemini busy", gemini, O::serverBusy, 503, nullptr,
            "✗ Google 側が混雑しています。少し待ってもう一度テストしてください"},
        {"openai busy", openai, O::serverBusy, 500, "gpt-6-luna",
            "✗ OpenAI 側が混雑しています。少し待ってもう一度テストしてください"},
        {"gemini network", gemini, O::network, std::nullopt, nullptr, network},
        {"openai network", openai, O::network, std::nullopt, nullptr, network},
        {"unknown with status", gemini, O::unknown, 400, nullptr,
            "✗ 確認できませんでした（HTTP 400）"},
        {"unknown without status", openai, O::unknown, std::nullopt, nullptr,
            "✗ 確認できませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const APIKeyTestResult result{c.outcome, c.status,
            c.model ? std::optional<QString>(QString::fromUtf8(c.model)) : std::nullopt};
        EXPECT_EQ(APIKeyCheck::message(c.provider, result), c.expected);
    }
}

TEST(APIKeyCheck, OnlyValidKeysCountAsSuccessAndOutcomesKeepTheirCaseNames)
{
    struct Case {
        O outcome;
        const char* name;
        bool success;
    };
    const Case cases[] = {
        {O::ok, "ok", true},
        {O::okRateLimited, "okRateLimited", true},
        {O::invalidKey, "invalidKey", false},
        {O::modelUnavailable, "modelUnavailable", false},
        {O::noPermission, "noPermission", false},
        {O::serverBusy, "serverBusy", false},
        {O::network, "network", false},
        {O::unknown, "unknown", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toString(c.outcome), c.name);
        EXPECT_EQ(APIKeyCheck::isSuccess(c.outcome), c.success);
    }
    EXPECT_EQ(APIKeyCheck::openAIBalanceNote(),
        "残高（クレジット）が足りるかはこのテストでは分かりません。残高が無いと、音声入力のときに「"
        "利用上限」のエラーになります");
}
