#pragma once

#include "Net/HTTPSession.h"
#include "Providers/Keys/APIKeyTesterProtocol.h"
#include "Providers/ProviderEndpoints.h"

#include <QUrl>
#include <chrono>
#include <memory>

namespace vocapel {

// Tests a key with authenticated GET requests against the provider's model endpoints:
// Gemini's model list (one entry), then for OpenAI the entries of the two models the
// program uses, "gpt-transcribe" first. Sends no key in a URL, logs nothing, never retries.
class APIKeyTester final : public APIKeyTesterProtocol {
public:
    static constexpr std::chrono::milliseconds requestTimeout{15000};

    // `session` carries every exchange (the program passes its one shared session). The
    // origins are the scheme, host and port the fixed paths are appended to.
    explicit APIKeyTester(std::shared_ptr<HTTPSession> session,
        QUrl geminiOrigin = ProviderEndpoints::gemini(),
        QUrl openAIOrigin = ProviderEndpoints::openAI());

    APIKeyTestResult test(ModelProvider provider, const QString& apiKey) override;

private:
    struct Answer {
        int status = 0;
        QString body;
    };

    // One GET with the key in the provider's header; throws on a transport failure or an
    // answer that is not HTTP.
    Answer read(const QUrl& url, const QString& apiKey, ModelProvider provider);
    APIKeyTestResult testGemini(const QString& apiKey);
    APIKeyTestResult testOpenAI(const QString& apiKey);

    std::shared_ptr<HTTPSession> m_session;
    QUrl m_geminiOrigin;
    QUrl m_openAIOrigin;
};

} // namespace vocapel
