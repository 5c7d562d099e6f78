#include "Providers/ProviderRequest.h"
#include "Net/UrlLoadingError.h"
#include "fakes/FakeHttpSession.h"
#include "support/QtPrinters.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

TEST(ProviderEndpoint, AppendsThePathToAUsableOriginOnly)
{
    struct Case {
        QString origin;
        QString path;
        QString query;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {"https://api.example.com", "/v1/models", {}, "https://api.example.com/v1/models"},
        {"http://127.0.0.1:8080", "/v1beta/models", "pageSize=1",
            "http://127.0.0.1:8080/v1beta/models?pageSize=1"},
        // The origin's own path and query are replaced, not extended.
        {"https://api.example.com/old?x=1", "/v1/models", {}, "https://api.example.com/v1/models"},
        // A model id's "%", "?" or "#" stays in the path.
        {"https://h.example", "/v1beta/models/a?b#c%d:generateContent", {},
            "https://h.example/v1beta/models/a%3Fb%23c%25d:generateContent"},
        {"no origin", "/v1/models", {}, std::nullopt},
        {"https://", "/v1/models", {}, std::nullopt},
        {"/relative/only", "/v1/models", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.toStdString() + " " + c.path.toStdString());
        const std::optional<QUrl> url = endpoint(QUrl(c.origin), c.path, c.query);
        ASSERT_EQ(url.has_value(), c.url.has_value());
        if (url)
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.url);
    }
}

TEST(ProviderRequestRetry, FailureLinesFollowTheChosenPolicy)
{
    // Two quick failures: the first is retried, the second is thrown.
    for (const auto policy : {ProviderRequest::FailureLines::everyAttempt,
             ProviderRequest::FailureLines::retriedAttempt}) {
        FakeHttpSession session;
        session.enqueueFailure(UrlLoadingError::CannotConnectToHost);
        session.enqueueFailure(UrlLoadingError::CannotConnectToHost);
        QStringList lines;
        const GeminiGenerateContext context(
            QStringLiteral("dictate"), 0, [&lines](const QString& line) { lines.append(line); });
        // The attempts take no time on a clock that never moves, however busy the machine.
        const SteppedClock time;
        ProviderRequest request(
            session, 0ms, &context, QStringLiteral("api send x"),
            [](ProviderRequest::Seconds) { return QStringLiteral("api fail x"); }, policy,
            time.clock());
        EXPECT_THROW(request.send(HttpRequest()), UrlLoadingError);
        EXPECT_EQ(session.requests().size(), 2);
        QStringList expected{"api send x", "api fail x",
            "api auto-retry after=1.0s code=-1004 elapsed=0.0 mode=dictate", "api send x"};
        if (policy == ProviderRequest::FailureLines::everyAttempt)
            expected.append("api fail x");
        EXPECT_EQ(lines, expected);
    }
}

} // namespace
