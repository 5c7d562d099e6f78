// A report posted through the program's own HTTP session to a local report service.

#include "Net/QtHttpSession.h"
#include "Reports/BugReportSupport.h"

#include "support/LocalHttpServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QString token = QStringLiteral("00112233445566778899aabbccddeeff");

BugReport sampleReport()
{
    return BugReportSupport::make(QStringLiteral("mac"), QStringLiteral("0.9.0"),
        QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("手動送信: 直近のエラー"),
        std::nullopt, QStringLiteral("https://x/y"), QStringLiteral("one\ntwo/three\n"), true,
        QStringLiteral("ja_JP"), QStringLiteral("bug"), std::nullopt);
}

} // namespace

TEST(BugReportUpload, ServiceReceivesBothHeadersAndTheEscapedBody)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(200, "{}"));
    QtHttpSession session;
    const BugReportDestination destination{
        BugReportDestination::endpointFor(server.origin().toString()), token};

    EXPECT_EQ(BugReportSupport::send(sampleReport(), session, destination), BugReportOutcome::sent);

    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/report");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Vocapel-Token"), token.toLatin1());
    EXPECT_TRUE(request.body.contains(R"("https:\/\/x\/y")"));
    EXPECT_TRUE(request.body.contains(R"(two\/three)"));
    const QJsonObject json = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(json.value("app").toString(), "mac");
    EXPECT_EQ(json.value("version").toString(), "0.9.0");
    EXPECT_EQ(json.value("os").toString(), "Debian GNU/Linux 12");
    EXPECT_EQ(json.value("message").toString(), QStringLiteral("手動送信: 直近のエラー"));
    EXPECT_EQ(json.value("error").toString(), "https://x/y");
    EXPECT_EQ(json.value("log").toString(), "one\ntwo/three");
    EXPECT_EQ(json.value("locale").toString(), "ja_JP");
    EXPECT_EQ(json.value("kind").toString(), "bug");
    EXPECT_FALSE(json.contains("email"));
    EXPECT_FALSE(json.contains("crash"));
    EXPECT_EQ(BugReportSupport::decoded(request.body), sampleReport());
}

TEST(BugReportUpload, ServiceAnswersAndTransportFailuresBecomeOutcomes)
{
    struct Case {
        const char* name;
        LocalHttpServer::ConnectionMode mode;
        int status;
        BugReportOutcome expected;
    };
    const Case cases[] = {
        {"rate limited", LocalHttpServer::ConnectionMode::serve, 429,
            BugReportOutcome::rateLimited},
        {"too large", LocalHttpServer::ConnectionMode::serve, 413, BugReportOutcome::rejected},
        {"server error", LocalHttpServer::ConnectionMode::serve, 503, BugReportOutcome::failed},
        {"connection dropped", LocalHttpServer::ConnectionMode::acceptAndClose, 0,
            BugReportOutcome::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.mode);
        if (c.status)
            server.enqueue(ScriptedReply::json(c.status, "{}"));
        QtHttpSession session;
        const BugReportDestination destination{
            BugReportDestination::endpointFor(server.origin().toString()), token};
        EXPECT_EQ(BugReportSupport::send(sampleReport(), session, destination), c.expected);
    }
    QtHttpSession session;
    const BugReportDestination refused{
        BugReportDestination::endpointFor(
            QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort())),
        token};
    EXPECT_EQ(BugReportSupport::send(sampleReport(), session, refused), BugReportOutcome::failed);
}
