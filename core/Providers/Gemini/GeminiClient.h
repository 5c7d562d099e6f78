#pragma once

#include "Net/HTTPSession.h"
#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Providers/ProviderEndpoints.h"
#include "Providers/ProviderRequest.h"

#include <QHash>
#include <QUrl>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace vocapel {

// The Gemini generateContent client: audio requests (dictation, editing, custom prompts,
// files), text-only requests and the quota probe's one-token requests.
//
// Every call blocks its thread until the exchange has ended; calls from several threads
// may run at once, each with its own request, timing and retry allowance. A connection
// failure within the first second of an attempt is retried once after
// `networkRetryDelay`; an HTTP status never is.
//
// The API key travels in the URL's query, as the service requires; the URL therefore
// never appears in a log line or an error text.
class GeminiClient final : public GeminiClientProtocol {
public:
    // Request time-outs (the longest silence allowed on the connection).
    static constexpr std::chrono::milliseconds textRequestTimeout{3000};
    static constexpr std::chrono::milliseconds requestTimeout{60000};
    // No exchange of this client lasts longer than this, however the bytes trickle in.
    static constexpr std::chrono::milliseconds exchangeTimeout{60000};

    static constexpr std::chrono::milliseconds defaultNetworkRetryDelay{1000};

    // `session` carries every exchange (the program passes its one shared session).
    // `origin` is the scheme, host and port the fixed paths are appended to. `clock` times
    // the attempts (the steady clock when none is given).
    explicit GeminiClient(std::shared_ptr<HTTPSession> session,
        std::chrono::milliseconds networkRetryDelay = defaultNetworkRetryDelay,
        QUrl origin = ProviderEndpoints::gemini(), ProviderRequest::Clock clock = nullptr);

    std::chrono::milliseconds networkRetryDelay() const { return m_networkRetryDelay; }

    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey) override;
    QString generate(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey, const GeminiGenerateContext& context) override;

    // A request without audio, for converting text: temperature 0, at most 512 tokens,
    // a 3 s time-out.
    QString generateText(const QString& prompt, const QString& model, const QString& apiKey,
        const GeminiGenerateContext& context);

    // One minimal request (text "1", one output token) to `model` exactly as given. Returns
    // on any 2xx answer, whatever it holds; fails like the other calls otherwise.
    void generateQuotaProbe(
        const QString& model, const QString& apiKey, const GeminiGenerateContext& context);

private:
    struct APIResponse {
        int status = 0;
        // The answer as text with the request's key masked: every log line and error built
        // from the answer is built from this.
        QString body;
        // The raw bytes, read only for the transcript.
        QByteArray data;
        std::chrono::duration<double> elapsed{0};
    };

    QString generateAudio(const QByteArray& audio, const QString& mimeType, const QString& prompt,
        const QString& model, const QString& apiKey, const GeminiGenerateContext* context);
    QUrl generateURL(const QString& modelID, const QString& apiKey) const;
    // Sends `body` to the model's generate address with the key.
    APIResponse send(const QString& modelID, const QString& apiKey, const QByteArray& body,
        qint64 byteFigure, const GeminiGenerateContext* context, bool textOnly);
    QString readAnswer(const APIResponse& answer, const QString& modelID,
        const GeminiGenerateContext* context) const;

    bool thinkingRefused(const QString& modelID) const;
    void setThinkingSupported(const QString& modelID, bool supported);

    std::shared_ptr<HTTPSession> m_session;
    std::chrono::milliseconds m_networkRetryDelay;
    QUrl m_origin;
    ProviderRequest::Clock m_clock;
    // What the service has shown about each model's thinking setting; requests overlap,
    // so it is read and written under the lock.
    mutable std::mutex m_thinkingLock;
    QHash<QString, bool> m_thinkingSupported;
};

} // namespace vocapel
