#pragma once

#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "fakes/CallGate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>

namespace vocapel::test {

// One request as a fake AI client received it.
struct FakeAIRequest {
    QByteArray audio;
    QString mimeType;
    QString prompt;
    QString transcribeHint;
    QString model;
    QString apiKey;
    QString contextMode;
    double audioSeconds = 0;
    // Stopped when the caller gave up on the request.
    std::stop_token stopToken;
};

// The shared part of the fake clients: scripted answers taken in order (the default one
// when none is left), the requests received, and a gate that holds every call until it
// is opened, so a test can make a job stale while its request is under way.
template <typename Result> class ScriptedAIClient {
public:
    using Answer = std::function<Result()>;

    // Answers the next request; an answer may throw.
    void then(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(std::move(answer));
    }
    void setDefault(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_default = std::move(answer);
    }
    // Calls block from now on until open().
    void hold() { m_gate.hold(); }
    void open() { m_gate.open(); }
    QList<FakeAIRequest> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    qsizetype requestCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests.size();
    }
    // Keeps the event loop running while it waits.
    bool waitForRequests(qsizetype count, int timeoutMs = 10000) const;

protected:
    Result receive(FakeAIRequest request)
    {
        // The answer is taken on arrival, so calls held together still get their answers
        // in the order they came.
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(std::move(request));
            if (m_answers.empty()) {
                answer = m_default;
            } else {
                answer = std::move(m_answers.front());
                m_answers.pop_front();
            }
        }
        m_gate.pass();
        return answer();
    }

private:
    mutable std::mutex m_mutex;
    CallGate m_gate;
    std::deque<Answer> m_answers;
    Answer m_default = [] { return Result{}; };
    QList<FakeAIRequest> m_requests;
};

class FakeGeminiClient : public GeminiClientProtocol, public ScriptedAIClient<QString> {
public:
    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey) override
    {
        return generate(audio, mimeType, prompt, model, apiKey, GeminiGenerateContext());
    }
    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey, const GeminiGenerateContext& context) override
    {
        return receive({audio, mimeType, prompt, QString(), model, apiKey, context.mode,
            context.audioSeconds, context.stopToken});
    }
};

class FakeOpenAIClient : public OpenAIClientProtocol,
                         public ScriptedAIClient<OpenAIGenerateResult> {
public:
    OpenAIGenerateResult generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& transcribeHint, const QString& model,
        const QString& apiKey, const GeminiGenerateContext& context) override
    {
        return receive({audio, mimeType, prompt, transcribeHint, model, apiKey, context.mode,
            context.audioSeconds, context.stopToken});
    }
};

} // namespace vocapel::test

#include <QTest>

template <typename Result>
bool vocapel::test::ScriptedAIClient<Result>::waitForRequests(qsizetype count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestCount() >= count; }, timeoutMs);
}
