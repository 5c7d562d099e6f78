#pragma once

#include "Net/HTTPSession.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "Providers/ProviderEndpoints.h"

#include <QJsonObject>
#include <QUrl>
#include <chrono>
#include <exception>
#include <memory>

namespace vocapel {

// The OpenAI client: a multipart transcription request ("gpt-transcribe"), then, unless the
// chosen model only transcribes, a chat request that formats the transcript with the same
// prompt a Gemini model would get with the audio.
//
// Calls block their thread; several may run at once, each with its own requests, timing
// and retry allowance. A connection failure within the first second of an attempt is
// retried once after `networkRetryDelay`; an HTTP status never is.
//
// The log lines carry lengths, times, statuses and error codes only: never the key, the
// prompt, the transcript, a header or a URL.
class OpenAIClient final : public OpenAIClientProtocol {
public:
    // The largest upload accepted (25 MiB, inclusive).
    static constexpr qint64 uploadLimit = 26214400;
    static constexpr std::chrono::milliseconds requestTimeout{60000};
    // No exchange of this client lasts longer than this, however the bytes trickle in.
    static constexpr std::chrono::milliseconds exchangeTimeout{60000};

    // Appended to the system message of the formatting request.
    static QString transcriptHandoffNote();

    static constexpr std::chrono::milliseconds defaultNetworkRetryDelay{1000};

    // `session` carries every exchange (the program passes its one shared session).
    // `origin` is the scheme, host and port the fixed paths are appended to.
    explicit OpenAIClient(std::shared_ptr<HTTPSession> session,
        std::chrono::milliseconds networkRetryDelay = defaultNetworkRetryDelay,
        QUrl origin = ProviderEndpoints::openAI());

    std::chrono::milliseconds networkRetryDelay() const { return m_networkRetryDelay; }

    OpenAIGenerateResult generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& transcribeHint, const QString& model,
        const QString& apiKey, const GeminiGenerateContext& context) override;

private:
    struct Reply {
        // The raw answer as JSON, read only for the results.
        QJsonObject json;
        int status = 0;
        // The answer as text with the request's key masked: every error is built from this.
        QString body;
    };

    HttpRequest request(const QUrl& url, const QString& apiKey, const QByteArray& contentType,
        QByteArray body) const;
    QString format(const QString& transcript, const QString& prompt, const QString& model,
        const QString& apiKey, const GeminiGenerateContext& context);
    // Sends `body` to `url` with the key.
    Reply send(const QUrl& url, const QString& apiKey, const QByteArray& contentType,
        QByteArray body, const QString& prefix, const QString& sendLine,
        const GeminiGenerateContext& context);

    std::shared_ptr<HTTPSession> m_session;
    std::chrono::milliseconds m_networkRetryDelay;
    QUrl m_origin;
};

} // namespace vocapel
