#include "ScriptedSession.h"

namespace vocapel::fuzz {

void ScriptedSession::add(FuzzInput& input)
{
    static const int statuses[] = {200, 200, 200, 200, 204, 400, 401, 403, 404, 413, 429, 500, 503};
    HttpResult result;
    result.response.status = statuses[input.takeByte() % std::size(statuses)];
    result.body = input.takePart();
    m_answers.push_back(result);
}

HttpResult ScriptedSession::data(const HttpRequest& request)
{
    HttpResult result;
    result.response.status = 200;
    if (!m_answers.empty()) {
        result = m_answers.front();
        m_answers.pop_front();
    }
    result.response.url = request.url;
    return result;
}

GeminiGenerateContext ClientOutput::context()
{
    return GeminiGenerateContext(
        QStringLiteral("dictate"), 2.0, [this](const QString& line) { m_texts.append(line); });
}

void ClientOutput::expectNoKey() const
{
    for (const QString& text : m_texts)
        FUZZ_EXPECT(!text.contains(m_apiKey));
}

} // namespace vocapel::fuzz
