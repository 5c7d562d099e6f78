#include "Reports/BugReportSupport.h"
#include "Foundation/TextSupport.h"

#include "fakes/FakeHttpSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QString repeated(const QString& piece, int times)
{
    return piece.repeated(times);
}

// Lines "line 1" … "line n", each ending with "\n".
QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

BugReport plainReport()
{
    return BugReportSupport::make(QStringLiteral("mac"), QStringLiteral("1.2.3"),
        QStringLiteral("Debian"), QStringLiteral("m"), std::nullopt, std::nullopt, std::nullopt,
        false, std::nullopt, QStringLiteral("bug"), std::nullopt);
}

const BugReportDestination usableDestination{
    QUrl(QStringLiteral("https://reports.example/api/report")),
    QStringLiteral("0123456789abcdef0123456789abcdef")};

} // namespace

TEST(BugReportSupportTail, TakesTheLastLinesWithoutFinalNewline)
{
    struct Case {
        const char* text;
        int lines;
        const char* expected;
    };
    const Case cases[] = {
        {"a\nb\nc\n", 200, "a\nb\nc"},
        {"a\nb\nc\n", 2, "b\nc"},
        {"a\nb\nc", 1, "c"},
        {"a\n\nb\n", 2, "\nb"},
        {"a\nb\n", 0, ""},
        {"a\nb\n", -3, ""},
        {"", 5, ""},
        {"\n", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BugReportSupport::tail(QString::fromUtf8(c.text), c.lines),
            QString::fromUtf8(c.expected));
    }
}

TEST(BugReportSupportMake, TrimsAndCutsTheAlwaysPresentFields)
{
    const QString japanese = repeated(QStringLiteral("あ"), 2100);
    // A family emoji is one character made of seven code points.
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const BugReport report = BugReportSupport::make(QStringLiteral("  mac \n"),
        repeated(QStringLiteral("9"), 41), QStringLiteral("\n") + repeated(family, 130),
        QStringLiteral(" \n") + japanese + QStringLiteral("\n"), std::nullopt, std::nullopt,
        std::nullopt, false, std::nullopt, QStringLiteral(" bug "), std::nullopt);

    EXPECT_EQ(report.app, QStringLiteral("mac"));
    EXPECT_EQ(report.version, repeated(QStringLiteral("9"), 40));
    EXPECT_EQ(report.os, repeated(family, 120));
    // 2000 characters, 6000 UTF-8 bytes: within the limit.
    EXPECT_EQ(report.message, repeated(QStringLiteral("あ"), 2000));
    // The kind goes as it is.
    EXPECT_EQ(report.kind, QStringLiteral(" bug "));
}

TEST(BugReportSupportMake, BlankMessageIsSentEmpty)
{
    const BugReport report = BugReportSupport::make(QStringLiteral("mac"), QString(), QString(),
        QStringLiteral("  \n\t\u3000"), std::nullopt, std::nullopt, std::nullopt, false,
        std::nullopt, QStringLiteral("bug"), std::nullopt);
    EXPECT_EQ(report.message, QString());
    const QJsonObject json = QJsonDocument::fromJson(BugReportSupport::encoded(report)).object();
    EXPECT_EQ(json.value("message"), QJsonValue(QString()));
    EXPECT_EQ(json.value("version"), QJsonValue(QString()));
}

TEST(BugReportSupportMake, OptionalTextFieldsAreCutOrDropped)
{
    struct Case {
        const char* name;
        std::optional<QString> input;
        std::optional<QString> expected;
    };
    const QString longText = repeated(QStringLiteral("x"), 600);
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt},
        {"white space only", QStringLiteral(" \n\u3000\t"), std::nullopt},
        {"trimmed", QStringLiteral("  a b \n"), QStringLiteral("a b")},
        {"long", longText, longText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BugReport report = BugReportSupport::make(QStringLiteral("mac"), {}, {}, {}, c.input,
            c.input, std::nullopt, false, c.input, QStringLiteral("bug"), std::nullopt);
        const auto cut = [&](qsizetype limit) -> std::optional<QString> {
            if (!c.expected)
                return std::nullopt;
            return TextSupport::prefixGraphemes(*c.expected, limit);
        };
        EXPECT_EQ(report.email, cut(BugReportSupport::emailLimit));
        EXPECT_EQ(report.error, cut(BugReportSupport::errorLimit));
        EXPECT_EQ(report.locale, cut(20));
    }
}

TEST(BugReportSupportMake, LogKeepsTheNewestLinesAndCharacters)
{
    const QString longLine = repeated(QStringLiteral("ロ"), 200);
    QString longLog;
    for (int i = 0; i < 199; ++i)
        longLog += longLine + QStringLiteral("\n");
    longLog += QStringLiteral("the end");

    struct Case {
        const char* name;
        std::optional<QString> logText;
        bool attach;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"not attached", numberedLines(3), false, std::nullopt},
        {"no text", std::nullopt, true, std::nullopt},
        // The text line falls outside the last 200.
        {"blank after tailing", QStringLiteral("x\n") + repeated(QStringLiteral(" \n"), 200), true,
            std::nullopt},
        {"500 lines keep the last 200", numberedLines(500), true,
            numberedLines(500).split('\n').mid(300, 200).join('\n')},
        {"100 lines keep all", numberedLines(100), true, TextSupport::trimmed(numberedLines(100))},
        {"over 32000 characters keeps the newest", longLog, true,
            TextSupport::suffixGraphemes(longLog, BugReportSupport::logLimit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BugReport report
            = BugReportSupport::make(QStringLiteral("mac"), {}, {}, {}, std::nullopt, std::nullopt,
                c.logText, c.attach, std::nullopt, QStringLiteral("bug"), std::nullopt);
        EXPECT_EQ(report.log, c.expected);
    }
    const BugReport longest
        = BugReportSupport::make(QStringLiteral("mac"), {}, {}, {}, std::nullopt, std::nullopt,
            longLog, true, std::nullopt, QStringLiteral("bug"), std::nullopt);
    ASSERT_TRUE(longest.log);
    EXPECT_EQ(TextSupport::graphemeCount(*longest.log), BugReportSupport::logLimit);
    EXPECT_TRUE(longest.log->endsWith(QStringLiteral("the end")));
}

TEST(BugReportSupportMake, CrashTextIsCutButNeverTrimmed)
{
    struct Case {
        const char* name;
        std::optional<QString> crash;
        std::optional<QString> expected;
    };
    const QString huge = QStringLiteral("\n") + repeated(QStringLiteral("c"), 69999);
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt},
        {"leading line break kept", QStringLiteral("\n crash \n"), QStringLiteral("\n crash \n")},
        {"70000 characters keep the first 60000", huge, huge.left(60000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BugReport report
            = BugReportSupport::make(QStringLiteral("mac"), {}, {}, {}, std::nullopt, std::nullopt,
                std::nullopt, false, std::nullopt, QStringLiteral("crash"), c.crash);
        EXPECT_EQ(report.crash, c.expected);
    }
}

TEST(BugReportSupportOutcome, MapsStatusCodes)
{
    const std::pair<std::optional<int>, BugReportOutcome> cases[] = {
        {std::nullopt, BugReportOutcome::failed},
        {200, BugReportOutcome::sent},
        {201, BugReportOutcome::failed},
        {204, BugReportOutcome::failed},
        {429, BugReportOutcome::rateLimited},
        {400, BugReportOutcome::rejected},
        {401, BugReportOutcome::rejected},
        {413, BugReportOutcome::rejected},
        {415, BugReportOutcome::rejected},
        {403, BugReportOutcome::failed},
        {404, BugReportOutcome::failed},
        {500, BugReportOutcome::failed},
        {503, BugReportOutcome::failed},
    };
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status.value_or(-1));
        EXPECT_EQ(BugReportSupport::outcome(status), expected);
    }
    EXPECT_EQ(toString(BugReportOutcome::rateLimited), QStringLiteral("rateLimited"));
}

TEST(BugReportSupportBody, IsCompactOmitsAbsentMembersAndEscapesEverySlash)
{
    const BugReport report = BugReportSupport::make(QStringLiteral("mac"), QStringLiteral("1.0"),
        QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("a/b \\/ \"q\""), std::nullopt,
        QStringLiteral("HTTP 500 /v1"), std::nullopt, false, std::nullopt, QStringLiteral("bug"),
        std::nullopt);
    const QByteArray body = BugReportSupport::encoded(report);

    EXPECT_FALSE(body.contains('\n'));
    EXPECT_FALSE(body.contains(": "));
    EXPECT_FALSE(body.contains("null"));
    // Every slash is escaped; none stands alone.
    EXPECT_TRUE(body.contains("GNU\\/Linux"));
    EXPECT_EQ(QByteArray(body).replace("\\/", "").count('/'), 0);
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(json.keys(), (QStringList{"app", "error", "kind", "message", "os", "version"}));
    EXPECT_EQ(json.value("message").toString(), QStringLiteral("a/b \\/ \"q\""));
    EXPECT_EQ(BugReportSupport::decoded(body), report);
}

TEST(BugReportSupportBody, DecodingNeedsTheFiveAlwaysPresentMembers)
{
    const BugReport full(QStringLiteral("mac"), QStringLiteral("1"), QStringLiteral("os"),
        QStringLiteral("m"), QStringLiteral("e@x"), QStringLiteral("err"), QStringLiteral("log"),
        QStringLiteral("ja_JP"), QStringLiteral("crash"), QStringLiteral("dump"));
    EXPECT_EQ(BugReportSupport::decoded(BugReportSupport::encoded(full)), full);
    EXPECT_EQ(BugReportSupport::decoded(R"({"app":"mac","version":"1","os":"o","message":"m"})"),
        std::nullopt);
    EXPECT_EQ(
        BugReportSupport::decoded(R"({"app":"mac","version":1,"os":"o","message":"m","kind":"b"})"),
        std::nullopt);
    EXPECT_EQ(BugReportSupport::decoded("not json"), std::nullopt);
}

TEST(BugReportSupportRequest, PostsJsonWithTheTokenAndFifteenSecondLimits)
{
    const HttpRequest request = BugReportSupport::request(plainReport(), usableDestination);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, usableDestination.endpoint);
    EXPECT_EQ(request.headers,
        (HttpHeaders{{"Content-Type", "application/json"},
            {"X-Vocapel-Token", "0123456789abcdef0123456789abcdef"}}));
    EXPECT_EQ(request.body, BugReportSupport::encoded(plainReport()));
    EXPECT_EQ(request.timeout, std::chrono::seconds(15));
    EXPECT_EQ(request.totalTimeout, std::chrono::milliseconds(15000));
}

TEST(BugReportSupportSend, MapsAnswersAndTransportFailures)
{
    struct Case {
        const char* name;
        std::function<HttpResult(const HttpRequest&)> answer;
        BugReportOutcome expected;
    };
    const auto status = [](int code) {
        return [code](const HttpRequest&) {
            HttpResult result;
            result.response.status = code;
            return result;
        };
    };
    const Case cases[] = {
        {"200", status(200), BugReportOutcome::sent},
        {"429", status(429), BugReportOutcome::rateLimited},
        {"413", status(413), BugReportOutcome::rejected},
        {"204", status(204), BugReportOutcome::failed},
        {"no status line", status(0), BugReportOutcome::failed},
        {"transport failure",
            [](const HttpRequest&) -> HttpResult { throw std::runtime_error("refused"); },
            BugReportOutcome::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeHttpSession session;
        session.enqueue(c.answer);
        EXPECT_EQ(BugReportSupport::send(plainReport(), session, usableDestination), c.expected);
        EXPECT_EQ(session.requests().size(), 1);
    }
}

TEST(BugReportSupportSend, AnUnusableDestinationFailsWithoutARequest)
{
    const BugReportDestination cases[] = {
        {usableDestination.endpoint, QString()},
        {usableDestination.endpoint, QStringLiteral("0123456789ABCDEF0123456789ABCDEF")},
        {usableDestination.endpoint, QStringLiteral("0123456789abcdef0123456789abcde")},
        {usableDestination.endpoint, QStringLiteral("0123456789abcdef0123456789abcdefa")},
        {usableDestination.endpoint, QStringLiteral("0123456789abcdef0123456789abcdeg")},
        {QUrl(), usableDestination.token},
    };
    for (const auto& destination : cases) {
        SCOPED_TRACE(destination.token.toStdString());
        test::FakeHttpSession session;
        EXPECT_EQ(
            BugReportSupport::send(plainReport(), session, destination), BugReportOutcome::failed);
        EXPECT_TRUE(session.requests().isEmpty());
        EXPECT_THROW(BugReportSupport::request(plainReport(), destination), std::invalid_argument);
    }
}
