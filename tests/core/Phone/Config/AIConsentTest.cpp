// test-labels: phone
#include "Phone/Config/AIConsent.h"
#include "Phone/Config/AIConsentText.h"

#include "Foundation/EncodingError.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

const QDateTime acceptedMoment = utc(2025, 4, 1, 9, 30, 0);

} // namespace

TEST(AIConsentPolicy, AcceptsOnlyADatedConsentToTheCurrentVersion)
{
    struct Case {
        const char* name;
        std::optional<AIConsent> consent;
        bool accepted;
    };
    const Case cases[] = {
        {"no record", std::nullopt, false},
        {"version 2 with date", AIConsent(2, acceptedMoment), true},
        {"version 2 without date", AIConsent(2), false},
        {"version 1 with date", AIConsent(1, acceptedMoment), false},
        {"version 3 with date", AIConsent(3, acceptedMoment), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AIConsentPolicy::isAccepted(c.consent), c.accepted);
    }
}

TEST(AIConsentCodec, DecodesOnlyAWellFormedRecord)
{
    struct Case {
        const char* json;
        std::optional<AIConsent> expected;
    };
    const Case cases[] = {
        {R"({"version":2})", AIConsent(2)},
        {R"({"version":2,"accepted_at":null})", AIConsent(2)},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:00Z"})", AIConsent(2, acceptedMoment)},
        {R"({"version":2.0,"accepted_at":"2025-04-01T09:30:00Z","note":[1]})",
            AIConsent(2, acceptedMoment)},
        {R"({"version":1,"accepted_at":"2025-04-01T18:30:00+09:00"})",
            AIConsent(1, acceptedMoment)},
        {R"({"version":2,"accepted_at":"2025-04-01T04:00:00-05:30"})",
            AIConsent(2, acceptedMoment)},
        {R"({"version":2,"accepted_at":"2024-02-29T23:59:59Z"})",
            AIConsent(2, utc(2024, 2, 29, 23, 59, 59))},
        // Shapes that are no record at all.
        {R"({"accepted_at":"2025-04-01T09:30:00Z"})", std::nullopt},
        {R"({"version":"2"})", std::nullopt},
        {R"({"version":2.5})", std::nullopt},
        {R"({"version":null})", std::nullopt},
        {R"({"version":2,"accepted_at":1743499800})", std::nullopt},
        {R"({"version":2,"accepted_at":""})", std::nullopt},
        {R"([{"version":2}])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
        // Dates outside the stored form.
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:00.5Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:00"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01 09:30:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:00+0900"})", std::nullopt},
        {R"({"version":2,"accepted_at":" 2025-04-01T09:30:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-02-29T09:30:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-13-01T09:30:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T24:00:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:60:00Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:60Z"})", std::nullopt},
        {R"({"version":2,"accepted_at":"2025-04-01T09:30:00+24:00"})", std::nullopt},
        {R"({"version":2,"accepted_at":"２０２５-04-01T09:30:00Z"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<AIConsent> consent = AIConsentCodec::decode(QByteArray(c.json));
        ASSERT_EQ(consent.has_value(), c.expected.has_value());
        if (consent) {
            EXPECT_EQ(consent->version, c.expected->version);
            EXPECT_EQ(consent->acceptedAt, c.expected->acceptedAt);
        }
    }
}

TEST(AIConsentCodec, WritesTheDateInUTCWithWholeSecondsAndNullWhenAbsent)
{
    const QJsonObject undated
        = QJsonDocument::fromJson(AIConsentCodec::encode(AIConsent(2))).object();
    EXPECT_EQ(undated, (QJsonObject{{u"version"_s, 2}, {u"accepted_at"_s, QJsonValue::Null}}));

    // 18:30:00.750 in Tokyo is 09:30:00 UTC once the fraction is cut.
    const QDateTime tokyo(QDate(2025, 4, 1), QTime(18, 30, 0, 750), QTimeZone(9 * 3600));
    const QJsonObject dated
        = QJsonDocument::fromJson(AIConsentCodec::encode(AIConsent(2, tokyo))).object();
    EXPECT_EQ(
        dated, (QJsonObject{{u"version"_s, 2}, {u"accepted_at"_s, u"2025-04-01T09:30:00Z"_s}}));
}

TEST(AIConsentCodec, RoundTripsAStoredConsent)
{
    for (const AIConsent& consent : {AIConsent(2, acceptedMoment), AIConsent(2),
             AIConsent(7, utc(1, 1, 1, 0, 0, 0)), AIConsent(-1, utc(9999, 12, 31, 23, 59, 59))}) {
        SCOPED_TRACE(consent.version);
        EXPECT_EQ(AIConsentCodec::decode(AIConsentCodec::encode(consent)), consent);
    }
}

TEST(AIConsentCodec, RefusesToWriteADateItCouldNotReadBack)
{
    for (const QDateTime& date : {QDateTime(), utc(10000, 1, 1, 0, 0, 0)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_THROW(AIConsentCodec::encode(AIConsent(2, date)), EncodingError);
    }
}

TEST(AIConsentTexts, PointToOurPrivacyPageAndListTheItems)
{
    const QUrl privacy = AIConsentText::privacyURL();
    EXPECT_TRUE(privacy.isValid());
    EXPECT_EQ(privacy.scheme(), u"https"_s);
    EXPECT_FALSE(privacy.host().isEmpty());
    EXPECT_EQ(privacy.path(), u"/privacy"_s);
    EXPECT_EQ(AIConsentText::sentItems().size(), 4);
    EXPECT_EQ(AIConsentText::notSentItems().size(), 3);
    for (const QString& footer : {AIConsentText::settingsFooter(), AIConsentText::homeMessage(),
             AIConsentText::conversionFooter()}) {
        SCOPED_TRACE(footer.toStdString());
        EXPECT_FALSE(footer.endsWith(u'。'));
    }
}
