#include "Providers/Keys/APIKeyTester.h"
#include "Net/QtHttpSession.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Keys/APIKeyCheck.h"
#include "support/LocalHttpServer.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;
using testing::_;

namespace {

using O = APIKeyTestOutcome;

const QString openAIKey = QStringLiteral("sk-proj-TestKey987");
const QString geminiKey = QStringLiteral("AIzaTestKey654");

class APIKeyTesterTest : public testing::Test {
protected:
    LocalHttpServer server;
    APIKeyTester tester{std::make_shared<QtHttpSession>(), server.origin(), server.origin()};
};

} // namespace

TEST_F(APIKeyTesterTest, OpenAIChecksBothModelsInOrder)
{
    server.enqueue(ScriptedReply::json(200, R"({"id":"gpt-transcribe","object":"model"})"));
    server.enqueue(ScriptedReply::json(200, R"({"id":"gpt-6-luna","object":"model"})"));

    EXPECT_EQ(tester.test(ModelProvider::openai, openAIKey),
        (APIKeyTestResult{O::ok, 200, QStringLiteral("gpt-6-luna")}));

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].target, "/v1/models/gpt-transcribe");
    EXPECT_EQ(requests[1].target, "/v1/models/gpt-6-luna");
    for (const RecordedRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("Authorization"), "Bearer " + openAIKey.toUtf8());
        EXPECT_FALSE(request.hasHeader("x-goog-api-key"));
    }
}

TEST_F(APIKeyTesterTest, OpenAIStopsAtTheFirstModelThatFails)
{
    struct Case {
        const char* name;
        QList<int> statuses;
        APIKeyTestResult expected;
        qsizetype requests;
    };
    const Case cases[] = {
        {"first model missing", {404}, {O::modelUnavailable, 404, "gpt-transcribe"}, 1},
        {"rejected key", {401}, {O::invalidKey, 401, "gpt-transcribe"}, 1},
        {"restricted key", {403}, {O::noPermission, 403, "gpt-transcribe"}, 1},
        {"second model rate limited", {200, 429}, {O::okRateLimited, 429, "gpt-6-luna"}, 2},
        {"second model missing", {200, 404}, {O::modelUnavailable, 404, "gpt-6-luna"}, 2},
        {"server busy", {502}, {O::serverBusy, 502, "gpt-transcribe"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        for (const int status : c.statuses)
            server.enqueue(ScriptedReply::json(status, R"({"error":{"message":"x"}})"));

        EXPECT_EQ(tester.test(ModelProvider::openai, openAIKey), c.expected);
        EXPECT_EQ(server.requests().size() - before, c.requests);
    }
    EXPECT_EQ(
        APIKeyCheck::message(ModelProvider::openai, {O::modelUnavailable, 404, "gpt-transcribe"}),
        "✗ このキーでは gpt-transcribe を使えません（OpenAI "
        "のプロジェクトの設定を確認してください）");
}

TEST_F(APIKeyTesterTest, GeminiReadsOneModelWithTheKeyInAHeader)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        APIKeyTestResult expected;
    };
    const Case cases[] = {
        {"valid key", ScriptedReply::json(200, R"({"models":[{"name":"models/x"}]})"),
            {O::ok, 200, {}}},
        {"invalid key in details",
            ScriptedReply::json(400,
                R"({"error":{"code":400,"status":"INVALID_ARGUMENT","details":[{"reason":"API_KEY_INVALID"}]}})"),
            {O::invalidKey, 400, {}}},
        {"other bad request",
            ScriptedReply::json(400, R"({"error":{"status":"INVALID_ARGUMENT"}})"),
            {O::unknown, 400, {}}},
        {"quota", ScriptedReply::json(429, "{}"), {O::okRateLimited, 429, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        server.enqueue(c.reply);

        EXPECT_EQ(tester.test(ModelProvider::gemini, geminiKey), c.expected);

        const QList<RecordedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const RecordedRequest& request = requests.last();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, "/v1beta/models?pageSize=1");
        EXPECT_EQ(request.header("x-goog-api-key"), geminiKey.toUtf8());
        EXPECT_FALSE(request.hasHeader("Authorization"));
    }
}

TEST_F(APIKeyTesterTest, KeysAreTrimmedAndAKeyThatCouldBreakItsHeaderIsRefused)
{
    for (const ModelProvider provider : {ModelProvider::gemini, ModelProvider::openai}) {
        SCOPED_TRACE(toString(provider).toStdString());
        for (const QString& key : {QStringLiteral("sk-abc\r\nX-Injected: yes"),
                 QStringLiteral("AIza\n1"), QStringLiteral("  ")}) {
            EXPECT_EQ(tester.test(provider, key),
                (APIKeyTestResult{O::invalidKey, std::nullopt, std::nullopt}));
        }
    }
    EXPECT_TRUE(server.requests().isEmpty());

    server.enqueue(ScriptedReply::json(200, R"({"models":[]})"));
    tester.test(ModelProvider::gemini, geminiKey + "\r\n");
    server.enqueue(ScriptedReply::json(200, R"({"id":"gpt-transcribe"})"));
    server.enqueue(ScriptedReply::json(200, R"({"id":"gpt-6-luna"})"));
    tester.test(ModelProvider::openai, " " + openAIKey + "\n");
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("x-goog-api-key"), geminiKey.toUtf8());
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer " + openAIKey.toUtf8());
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer " + openAIKey.toUtf8());
    for (const RecordedRequest& request : requests)
        EXPECT_FALSE(request.hasHeader("X-Injected"));
}

TEST(APIKeyTester, NoAnswerMeansNetworkForBothProviders)
{
    const QUrl closed(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
    APIKeyTester tester(std::make_shared<QtHttpSession>(), closed, closed);
    for (const ModelProvider provider : {ModelProvider::gemini, ModelProvider::openai}) {
        SCOPED_TRACE(toString(provider).toStdString());
        const APIKeyTestResult result = tester.test(provider, QStringLiteral("k"));
        EXPECT_EQ(result, (APIKeyTestResult{O::network, std::nullopt, std::nullopt}));
        EXPECT_EQ(APIKeyCheck::message(provider, result),
            "✗ 通信できません。ネットにつながっているか確認してください");
    }
}

TEST(APIKeyTester, NeverThrowsNorRetries)
{
    struct Case {
        const char* name;
        std::function<HttpResult(const HttpRequest&)> answer;
    };
    const Case cases[] = {
        {"retryable connection loss",
            [](const HttpRequest&) -> HttpResult {
                throw UrlLoadingError(UrlLoadingError::NetworkConnectionLost);
            }},
        {"time-out",
            [](const HttpRequest&) -> HttpResult {
                throw UrlLoadingError(UrlLoadingError::TimedOut);
            }},
        {"foreign exception",
            [](const HttpRequest&) -> HttpResult { throw std::runtime_error("boom"); }},
        {"not an HTTP answer", [](const HttpRequest&) { return HttpResult{}; }},
    };
    for (const Case& c : cases) {
        for (const ModelProvider provider : {ModelProvider::gemini, ModelProvider::openai}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << toString(provider).toStdString());
            auto session = std::make_shared<testing::StrictMock<MockHTTPSession>>();
            HttpRequest sent;
            EXPECT_CALL(*session, data(_)).WillOnce([&](const HttpRequest& request) {
                sent = request;
                return c.answer(request);
            });
            APIKeyTester tester(
                session, QUrl("https://gemini.invalid"), QUrl("https://openai.invalid"));

            EXPECT_EQ(tester.test(provider, QStringLiteral("k")),
                (APIKeyTestResult{O::network, std::nullopt, std::nullopt}));
            EXPECT_EQ(sent.timeout, 15s);
        }
    }
}
