#include "Providers/Gemini/GeminiQuotaPresentation.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

} // namespace

TEST(GeminiQuotaPresentationReset, GivesTheNextPacificMidnightInTheUsersZone)
{
    struct Case {
        const char* name;
        const char* now;
        const char* zone;
        const char* expected;
    };
    const Case cases[] = {
        {"Tokyo in summer", "2025-07-10T03:00:00Z", "Asia/Tokyo", "16:00"},
        {"Tokyo in winter", "2025-01-15T03:00:00Z", "Asia/Tokyo", "17:00"},
        // Pacific midnight of 2025-03-09 (still standard time, 08:00 UTC): the next reset
        // is the following midnight, already in daylight time.
        {"exactly at Pacific midnight", "2025-03-09T08:00:00Z", "Asia/Tokyo", "16:00"},
        {"one second before Pacific midnight", "2025-03-09T07:59:59Z", "Asia/Tokyo", "17:00"},
        {"Pacific itself", "2025-07-10T03:00:00Z", "America/Los_Angeles", "00:00"},
        {"day of the autumn change", "2025-11-02T12:00:00Z", "UTC", "08:00"},
        {"half-hour zone", "2025-07-10T03:00:00Z", "Asia/Kolkata", "12:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTimeZone zone(QByteArray(c.zone));
        ASSERT_TRUE(zone.isValid());
        EXPECT_EQ(GeminiQuotaPresentation::dailyResetTime(utc(c.now), zone),
            QString::fromLatin1(c.expected));
    }
}

TEST(GeminiQuotaPresentationBar, PrefersTheKeptRecordingThenTheProviderMessage)
{
    const QString kept
        = QStringLiteral("録音は履歴に残っています。履歴ページから再文字起こしできます");
    EXPECT_EQ(GeminiQuotaPresentation::barHint({}, true), kept);
    EXPECT_EQ(GeminiQuotaPresentation::barHint({.message = QStringLiteral("x")}, true), kept);

    EXPECT_EQ(GeminiQuotaPresentation::barHint({.message = QStringLiteral("0123456789")}, false),
        QStringLiteral("0123456789…"));
    const QString seventy(70, QChar(0x3042));
    EXPECT_EQ(GeminiQuotaPresentation::barHint({.message = seventy}, false), seventy + "…");
    // Seventy user-perceived characters, each two UTF-16 units.
    QString voiced;
    for (int i = 0; i < 71; ++i)
        voiced += QStringLiteral("か\u3099");
    EXPECT_EQ(GeminiQuotaPresentation::barHint({.message = voiced}, false), voiced.left(140) + "…");

    EXPECT_EQ(GeminiQuotaPresentation::barHint({.message = QString()}, false), std::nullopt);
    EXPECT_EQ(GeminiQuotaPresentation::barHint({}, false), std::nullopt);
}
