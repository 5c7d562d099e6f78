#include "Providers/Gemini/GeminiQuotaProbeClient.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "fakes/FakeHttpSession.h"
#include "support/GeminiBodies.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

const QString apiKey = QStringLiteral("AIzaProbeKey");

} // namespace

namespace vocapel {
void PrintTo(const QuotaProbeResponse& response, std::ostream* os)
{
    *os << int(response.kind) << " " << response.text.toStdString();
}
} // namespace vocapel

TEST(GeminiQuotaProbeClient, MapsEachOutcomeOfOneRequest)
{
    struct Case {
        const char* name;
        std::function<void(FakeHttpSession&)> script;
        QuotaProbeResponse expected;
    };
    const QByteArray limited
        = GeminiBodies::rateLimit(QStringLiteral("PerMinute"), QStringLiteral("9s"));
    const QByteArray exhausted = GeminiBodies::error(400, "RESOURCE_EXHAUSTED");
    const QByteArray unavailable = GeminiBodies::error(500, "INTERNAL");
    const QByteArray limitWithoutStatus = GeminiBodies::error(429, "");
    const Case cases[] = {
        {"2xx", [](FakeHttpSession& s) { s.enqueueReply(200, R"({"candidates":[]})"); },
            QuotaProbeResponse::ok()},
        {"429", [&](FakeHttpSession& s) { s.enqueueReply(429, limited); },
            QuotaProbeResponse::rateLimited(QString::fromUtf8(limited))},
        {"429 without a status",
            [&](FakeHttpSession& s) { s.enqueueReply(429, limitWithoutStatus); },
            QuotaProbeResponse::rateLimited(QString::fromUtf8(limitWithoutStatus))},
        {"400 RESOURCE_EXHAUSTED", [&](FakeHttpSession& s) { s.enqueueReply(400, exhausted); },
            QuotaProbeResponse::rateLimited(QString::fromUtf8(exhausted))},
        {"500", [&](FakeHttpSession& s) { s.enqueueReply(500, unavailable); },
            QuotaProbeResponse::failed("HTTP 500: " + QString::fromUtf8(unavailable))},
        {"connection refused twice",
            [](FakeHttpSession& s) {
                s.enqueueFailure(UrlLoadingError::CannotConnectToHost);
                s.enqueueFailure(UrlLoadingError::CannotConnectToHost);
            },
            QuotaProbeResponse::failed(
                UrlLoadingError(UrlLoadingError::CannotConnectToHost).description())},
        {"non-HTTP answer", [](FakeHttpSession& s) { s.enqueueReply(0, ""); },
            QuotaProbeResponse::failed(GeminiError::invalidHTTPResponse().description())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto session = std::make_shared<FakeHttpSession>();
        c.script(*session);
        GeminiClient client(session, 10ms, QUrl(QStringLiteral("http://127.0.0.1:9")));
        LogRecorder log;
        GeminiQuotaProbeClient probe(client, QStringLiteral("gemini-3.8-flash"), apiKey,
            GeminiGenerateContext(QStringLiteral("quota-probe"), 0, log.sink()));

        const QuotaProbeResponse response = probe.send();
        EXPECT_EQ(response, c.expected);
        EXPECT_FALSE(response.text.contains("key=")) << response.text.toStdString();
        EXPECT_EQ(session->requests().first().url.path(),
            "/v1beta/models/gemini-3.8-flash:generateContent");
        EXPECT_TRUE(log.lines().first().startsWith(
            "api send mode=quota-probe model=gemini-3.8-flash audioSec=0.0 bytes=0"));
    }
}
