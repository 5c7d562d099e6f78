#include "APIKeyTester.h"

#include "Providers/Keys/APIKeyCheck.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/ProviderRequest.h"

#include <stdexcept>

namespace vocapel {
namespace {

APIKeyTestResult networkFailure()
{
    return {APIKeyTestOutcome::network, std::nullopt, std::nullopt};
}

QUrl withPath(const QUrl& origin, const QString& path, const QString& query = {})
{
    const std::optional<QUrl> url = endpoint(origin, path, query);
    if (!url)
        throw std::invalid_argument("no usable address");
    return *url;
}

} // namespace

APIKeyTester::APIKeyTester(
    std::shared_ptr<HTTPSession> session, QUrl geminiOrigin, QUrl openAIOrigin)
    : m_session(std::move(session))
    , m_geminiOrigin(std::move(geminiOrigin))
    , m_openAIOrigin(std::move(openAIOrigin))
{
}

APIKeyTestResult APIKeyTester::test(ModelProvider provider, const QString& apiKey)
{
    // The key travels in a header: one that is blank or could break the header is refused
    // without a request.
    const std::optional<QString> key = APIKeyStartupPolicy::normalized(apiKey);
    if (!key)
        return {APIKeyTestOutcome::invalidKey, std::nullopt, std::nullopt};
    return provider == ModelProvider::openai ? testOpenAI(*key) : testGemini(*key);
}

APIKeyTestResult APIKeyTester::testGemini(const QString& apiKey)
{
    try {
        const Answer answer = read(withPath(m_geminiOrigin, QStringLiteral("/v1beta/models"),
                                       QStringLiteral("pageSize=1")),
            apiKey, ModelProvider::gemini);
        return APIKeyCheck::gemini(answer.status, answer.body);
    } catch (...) {
        return networkFailure();
    }
}

APIKeyTestResult APIKeyTester::testOpenAI(const QString& apiKey)
{
    const QString models[]
        = {ModelCatalog::openAITranscribeModelID(), ModelCatalog::openAIDefaultModelID()};
    for (const QString& model : models) {
        Answer answer;
        try {
            answer = read(withPath(m_openAIOrigin, QStringLiteral("/v1/models/") + model), apiKey,
                ModelProvider::openai);
        } catch (...) {
            return networkFailure();
        }
        if (answer.status != 200)
            return APIKeyCheck::openAI(answer.status, answer.body, model);
    }
    return {APIKeyTestOutcome::ok, 200, ModelCatalog::openAIDefaultModelID()};
}

APIKeyTester::Answer APIKeyTester::read(
    const QUrl& url, const QString& apiKey, ModelProvider provider)
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeout = requestTimeout;
    if (provider == ModelProvider::gemini)
        request.setHeader("x-goog-api-key", apiKey.toUtf8());
    else
        request.setHeader("Authorization", "Bearer " + apiKey.toUtf8());
    const HttpResult result = m_session->data(request);
    if (result.response.status < 100)
        throw std::runtime_error("not an HTTP response");
    return {result.response.status, QString::fromUtf8(result.body)};
}

} // namespace vocapel
