#pragma once

#include "Net/HTTPSession.h"
#include "Providers/Gemini/GeminiGenerateContext.h"
#include "support/FuzzSupport.h"

#include <QStringList>
#include <deque>

namespace vocapel::fuzz {

// An HTTP session whose answers come from the fuzzer's bytes, one per request in order.
// A request past the last answer gets an empty 200.
class ScriptedSession final : public HTTPSession {
public:
    // One answer: a status taken from one byte (mostly 200, else a common failure), then
    // the body up to the next NUL.
    void add(FuzzInput& input);

    HttpResult data(const HttpRequest& request) override;

private:
    std::deque<HttpResult> m_answers;
};

// The log lines and error texts of one client call, which must never hold the API key.
class ClientOutput {
public:
    explicit ClientOutput(QString apiKey)
        : m_apiKey(std::move(apiKey))
    {
    }

    const QString& apiKey() const { return m_apiKey; }
    // A context whose log lines are kept here.
    GeminiGenerateContext context();
    void add(const QString& text) { m_texts.append(text); }
    // A finding when any kept text holds the key.
    void expectNoKey() const;

private:
    QString m_apiKey;
    QStringList m_texts;
};

} // namespace vocapel::fuzz
