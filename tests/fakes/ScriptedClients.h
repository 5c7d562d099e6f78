#pragma once

#include "Services/GeminiClientProtocol.h"
#include "Services/OpenAIClientProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vocapel::test {

// What one client call was given.
struct ClientRequest {
    QByteArray audio;
    QString mimeType;
    QString prompt;
    QString transcribeHint; // OpenAI only
    QString model;
    QString apiKey;
    GeminiGenerateContext context;
};

// Answers calls from a script, one step per call, in order (a call without a step gets
// `fallback`). While held, calls block until release(); tests wait for them to arrive
// with waitForRequests().
template <typename Result> class ScriptedReplies {
public:
    using Step = std::function<Result(const ClientRequest&)>;

    void then(Step step)
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(step));
    }
    // A step that throws `error`.
    template <typename Error> void thenThrow(Error error)
    {
        then([error](const ClientRequest&) -> Result { throw error; });
    }

    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_changed.notify_all();
    }

    // True once `count` calls have arrived (held or not); false after five seconds. Runs
    // the main thread's events meanwhile, as callers hand work on through them.
    bool waitForRequests(qsizetype count)
    {
        return QTest::qWaitFor([&] { return requests().size() >= count; }, 5000);
    }
    QList<ClientRequest> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    Step fallback;

protected:
    Result answer(ClientRequest request)
    {
        Step step;
        {
            std::unique_lock lock(m_mutex);
            m_requests.append(request);
            // Taken on arrival: held calls get their steps in the order they came.
            if (!m_steps.empty()) {
                step = std::move(m_steps.front());
                m_steps.pop_front();
            } else {
                step = fallback;
            }
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return !m_held; });
        }
        return step ? step(request) : Result{};
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Step> m_steps;
    QList<ClientRequest> m_requests;
    bool m_held = false;
};

class ScriptedGeminiClient final : public GeminiClientProtocol, public ScriptedReplies<QString> {
public:
    void thenAnswer(const QString& text)
    {
        then([text](const ClientRequest&) { return text; });
    }

    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey) override
    {
        return generate(audio, mimeType, prompt, model, apiKey, {});
    }
    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey, const GeminiGenerateContext& context) override
    {
        return answer({audio, mimeType, prompt, {}, model, apiKey, context});
    }
};

class ScriptedOpenAIClient final : public OpenAIClientProtocol,
                                   public ScriptedReplies<OpenAIGenerateResult> {
public:
    void thenAnswer(const OpenAIGenerateResult& result)
    {
        then([result](const ClientRequest&) { return result; });
    }

    OpenAIGenerateResult generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& transcribeHint, const QString& model,
        const QString& apiKey, const GeminiGenerateContext& context) override
    {
        return answer({audio, mimeType, prompt, transcribeHint, model, apiKey, context});
    }
};

} // namespace vocapel::test
