#pragma once

#include "Net/HTTPSession.h"
#include "Providers/Gemini/GeminiGenerateContext.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace vocapel {

// The address of a provider's fixed path (and optional query) on `origin`; none when the
// origin lacks a scheme or host or the result is not a valid URL. The path is taken as
// decoded text: a "%", "?" or "#" in it (a model id's, say) stays part of the path.
std::optional<QUrl> endpoint(
    const QUrl& origin, const QString& path, const QString& query = QString());
// Whether `origin` can carry the providers' paths: valid, with a scheme and a host.
bool isUsableOrigin(const QUrl& origin);

// One request to an AI provider over an HTTPSession, with the rules every client shares:
// each attempt is timed; a connection failure within the first second of an attempt is
// tried once more after `retryDelay`, unless the context's stop token has been triggered
// (a stop during the wait ends it at once and the first failure is thrown); an HTTP
// status is never retried. The request's "api send", "api fail" and "api auto-retry"
// lines go to the context; without a context nothing is written.
class ProviderRequest {
public:
    using Seconds = std::chrono::duration<double>;
    // An attempt that failed this quickly never got a real chance: the connection was
    // refused or dropped while being set up, which a second try a moment later often gets
    // past.
    static constexpr Seconds quickFailureLimit{1.0};

    // Which transport failures get their "api fail" line here: every failed attempt, or
    // only the one that is retried (the caller then writes the last one itself).
    enum class FailureLines { everyAttempt, retriedAttempt };

    // The monotonic time the attempts are timed on; none means the steady clock.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Answer {
        HttpResult result;
        // From the start of the attempt that answered.
        Seconds elapsed{0};
    };

    // `sendLine` is written before every attempt; `failLine` makes the "api fail" line of
    // a transport failure from the attempt's elapsed time.
    ProviderRequest(HTTPSession& session, std::chrono::milliseconds retryDelay,
        const GeminiGenerateContext* context, QString sendLine,
        std::function<QString(Seconds elapsed)> failLine,
        FailureLines failureLines = FailureLines::everyAttempt, Clock clock = nullptr);

    // Any status comes back as an answer; a transport failure is thrown as it came.
    Answer send(const HttpRequest& request);

private:
    // Writes the line to the context, when there is one.
    void write(const QString& line) const;
    void writeFailLine(Seconds elapsed) const;

    HTTPSession& m_session;
    std::chrono::milliseconds m_retryDelay;
    const GeminiGenerateContext* m_context;
    QString m_sendLine;
    std::function<QString(Seconds)> m_failLine;
    FailureLines m_failureLines;
    Clock m_clock;
};

} // namespace vocapel
