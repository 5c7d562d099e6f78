#include "Live/LiveTranscribeClient.h"
#include "Net/QtHttpSession.h"
#include "platform/PlatformServices.h"

#include "support/LiveEventLog.h"
#include "support/LiveServiceStandIn.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

enum class End { local, peer };

// Whether this process's TCP socket whose `end` has port `port` has Nagle's algorithm off;
// nullopt when no such socket is open.
std::optional<bool> lowDelayOfSocket(End end, int port)
{
    std::optional<bool> found;
    for (const QString& name :
        QDir(QStringLiteral("/dev/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int fd = name.toInt(&isNumber);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (!isNumber)
            continue;
        const int named = end == End::local
            ? ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)
            : ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length);
        if (named != 0)
            continue;
        int at = -1;
        if (address.ss_family == AF_INET)
            at = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
        else if (address.ss_family == AF_INET6)
            at = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
        if (at != port)
            continue;
        int on = 0;
        socklen_t onLength = sizeof on;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &onLength) == 0)
            found = on != 0;
    }
    return found;
}

// A request leaves in two writes (header, then body); with Nagle's algorithm on, the second
// waits for the server's delayed acknowledgement on every request of a kept-alive connection.
TEST(PosixLowDelaySockets, AKeptAliveHttpConnectionSendsWithoutDelay)
{
    LocalHttpServer server;
    server.setResponder([](const RecordedRequest&) { return ScriptedReply::json(200, "{}"); });
    QtHttpSession session(createLowDelaySockets());
    HttpRequest request;
    request.url = server.url(QStringLiteral("/r"));
    request.timeout = 5s;
    request.method = "POST";
    request.body = QByteArray(20000, 'a');
    for (int i = 0; i < 2; ++i)
        session.data(request);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    ASSERT_EQ(requests[1].remotePort, requests[0].remotePort);
    EXPECT_EQ(lowDelayOfSocket(End::local, requests[1].remotePort), std::optional<bool>(true));
}

// Audio goes out in small frames; none may wait for an acknowledgement.
TEST(PosixLowDelaySockets, ALiveSessionsConnectionSendsWithoutDelay)
{
    LiveServiceStandIn service;
    const int servicePort = service.origin().port();
    auto client = LiveTranscribeClient::create(
        QStringLiteral("AIza-test"), {}, service.origin(), createLowDelaySockets());
    LiveEventLog events;
    client->start({}, QStringLiteral("SMART"), events.handler());
    ASSERT_TRUE(events.waitFor(1));

    EXPECT_EQ(lowDelayOfSocket(End::peer, servicePort), std::optional<bool>(true));
    client->cancel();
}

} // namespace
