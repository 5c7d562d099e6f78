#include "Providers/Gemini/GeminiQuotaDetails.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const char* const quotaFailure = "type.googleapis.com/google.rpc.QuotaFailure";
const char* const retryInfo = "type.googleapis.com/google.rpc.RetryInfo";

QString errorBody(const QString& details, const QString& message = {})
{
    QString body
        = QStringLiteral(R"({"error":{"code":429,"details":[)") + details + QStringLiteral("]");
    if (!message.isNull())
        body += QStringLiteral(R"(,"message":)") + message;
    return body + QStringLiteral("}}");
}

QString quotaDetail(const QString& violations)
{
    return QStringLiteral(R"({"@type":")") + quotaFailure + QStringLiteral(R"(","violations":)")
        + violations + QStringLiteral("}");
}

QString retryDetail(const char* delay)
{
    return QStringLiteral(R"({"@type":")") + retryInfo + QStringLiteral(R"(","retryDelay":")")
        + delay + QStringLiteral(R"("})");
}

} // namespace

TEST(GeminiQuotaDetailsParse, UnreadableBodiesGiveNothing)
{
    for (const char* body : {"", "not json", "[]", R"({"message":"x"})", R"({"error":"x"})",
             R"({"error":{"details":"x"}})", R"({"error":{"details":[1,"a",null]}})"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(GeminiQuotaDetails::parse(QString::fromUtf8(body)), GeminiQuotaDetails{});
        EXPECT_EQ(GeminiQuotaLogDetails::quotaMetric(QString::fromUtf8(body)), std::nullopt);
    }
}

TEST(GeminiQuotaDetailsParse, TakesTheFirstQuotaIdAndRetryDelay)
{
    struct Case {
        const char* name;
        QString details;
        std::optional<QString> quotaID;
        std::optional<QString> retryDelay;
        std::optional<QString> metric;
    };
    const QString perDay = quotaDetail(
        R"([{"quotaId":"PerDay-1","quotaMetric":"generate_requests"},{"quotaId":"later"}])");
    const QString perMinute
        = quotaDetail(R"([{"quotaId":"PerMinute-2","quotaMetric":"input_tokens"}])");
    const QString noId = quotaDetail(R"([{"quotaValue":"20"}])");
    const QString empty = quotaDetail("[]");
    const QString notObjects = quotaDetail(R"(["PerDay"])");
    const QString otherType = QStringLiteral(
        R"({"@type":"type.googleapis.com/google.rpc.Help","violations":[{"quotaId":"help"}],"retryDelay":"1s"})");
    const QString noType = QStringLiteral(R"({"violations":[{"quotaId":"untyped"}]})");
    const Case cases[] = {
        {"retry info first, then quota failure", retryDetail("37s") + "," + perDay,
            QStringLiteral("PerDay-1"), QStringLiteral("37s"), QStringLiteral("generate_requests")},
        {"two quota failures", perMinute + "," + perDay, QStringLiteral("PerMinute-2"),
            std::nullopt, QStringLiteral("input_tokens")},
        {"two retry infos", retryDetail("10s") + "," + retryDetail("99s"), std::nullopt,
            QStringLiteral("10s"), std::nullopt},
        {"first violation without id", noId + "," + perMinute, QStringLiteral("PerMinute-2"),
            std::nullopt, std::nullopt},
        {"empty violations are skipped", empty + "," + perMinute, QStringLiteral("PerMinute-2"),
            std::nullopt, QStringLiteral("input_tokens")},
        {"violations that are not objects", notObjects + "," + perMinute,
            QStringLiteral("PerMinute-2"), std::nullopt, QStringLiteral("input_tokens")},
        {"other and untyped details", otherType + "," + noType, std::nullopt, std::nullopt,
            std::nullopt},
        {"type compared exactly",
            QStringLiteral(
                R"({"@type":"type.googleapis.com/google.rpc.quotafailure","violations":[{"quotaId":"x"}]})"),
            std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = errorBody(c.details);
        const GeminiQuotaDetails details = GeminiQuotaDetails::parse(body);
        EXPECT_EQ(details.quotaID, c.quotaID);
        EXPECT_EQ(details.retryDelay, c.retryDelay);
        EXPECT_EQ(details.message, std::nullopt);
        EXPECT_TRUE(details.urls.isEmpty());
        EXPECT_EQ(GeminiQuotaLogDetails::quotaMetric(body), c.metric);
    }
}

TEST(GeminiQuotaDetailsParse, FindsEachAddressInTheMessageOnce)
{
    struct Case {
        const char* name;
        const char* message;
        QStringList urls;
    };
    const Case cases[] = {
        {"trailing full stop and brackets",
            "See https://ai.google.dev/rate. Or (https://ai.google.dev/rate).",
            {"https://ai.google.dev/rate"}},
        {"inner parenthesis kept", "Docs: https://example.com/a_(b)c).",
            {"https://example.com/a_(b)c"}},
        {"quotes and several marks", "'https://a.example/x?q=1!?;:,' and \"http://b.example/]}\"",
            {"https://a.example/x?q=1", "http://b.example/"}},
        {"order of first appearance", "https://b.example https://a.example https://b.example",
            {"https://b.example", "https://a.example"}},
        {"ended by an ideographic space", "https://a.example/x\u3000https://b.example/y",
            {"https://a.example/x", "https://b.example/y"}},
        {"no addresses", "Quota exceeded for metric generate_requests", {}},
        {"scheme letter case counts", "HTTPS://a.example ftp://b.example", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = QString::fromUtf8(c.message);
        const QString body = errorBody({},
            QString::fromUtf8(QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1));
        const GeminiQuotaDetails details = GeminiQuotaDetails::parse(body);
        EXPECT_EQ(details.message, message);
        QStringList found;
        for (const QUrl& url : details.urls)
            found.append(url.toString());
        EXPECT_EQ(found, c.urls);
    }
}
