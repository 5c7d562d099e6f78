#include "Shell/Updates/UpdateCheckPresentation.h"

#include "support/TestClock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

std::optional<QString> line(
    const UpdateCheckState& state, const QDateTime& now, const QTimeZone& zone)
{
    return UpdateCheckPresentation::text(
        state, now, QCalendar(), QLocale(QLocale::Japanese, QLocale::Japan), zone);
}

} // namespace

TEST(UpdateCheckPresentation, TheLineOfEachState)
{
    const QTimeZone tokyo("Asia/Tokyo");
    test::TestClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 30), tokyo));
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 5), tokyo);
    struct Case {
        const char* name;
        UpdateCheckState state;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"idle", UpdateCheckState::idle(), std::nullopt},
        {"checking", UpdateCheckState::checking(at, true), QStringLiteral("確認しています…")},
        {"up to date, the user's", UpdateCheckState::upToDate("1.8.13", at, true),
            QStringLiteral("お使いのバージョン 1.8.13 は最新です（09:05 に確認）")},
        {"up to date, automatic", UpdateCheckState::upToDate("1.8.13", at, false),
            QStringLiteral("お使いのバージョン 1.8.13 は最新です（09:05 に自動で確認）")},
        {"update available", UpdateCheckState::updateAvailable("1.9.0", at),
            QStringLiteral("新しいバージョン 1.9.0 があります")},
        {"failed", UpdateCheckState::failed("インターネットに接続できませんでした", at),
            QStringLiteral("⚠ インターネットに接続できませんでした（09:05）")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.state, clock.now(), tokyo), c.expected) << c.name;
}

// The same moments read as today or as another day depending on whose midnight lies
// between them.
TEST(UpdateCheckPresentation, TheZonesMidnightDecidesTodayOrAnotherDay)
{
    const QTimeZone tokyo("Asia/Tokyo");
    const QTimeZone utc = QTimeZone::utc();
    // 09:05 on March 4 in Tokyo is 00:05 on March 4 in UTC.
    const UpdateCheckState state = UpdateCheckState::failed(
        "確認できませんでした", QDateTime(QDate(2026, 3, 4), QTime(9, 5), tokyo));
    test::TestClock clock;
    struct Case {
        const char* name;
        QDateTime now;
        QTimeZone zone;
        QString expected;
    };
    const Case cases[] = {
        {"later that day in Tokyo", QDateTime(QDate(2026, 3, 4), QTime(23, 59), tokyo), tokyo,
            "⚠ 確認できませんでした（09:05）"},
        {"past Tokyo's midnight", QDateTime(QDate(2026, 3, 5), QTime(0, 30), tokyo), tokyo,
            "⚠ 確認できませんでした（3/4 09:05）"},
        {"the same moment, before midnight in UTC",
            QDateTime(QDate(2026, 3, 5), QTime(0, 30), tokyo), utc,
            "⚠ 確認できませんでした（00:05）"},
        {"past midnight in UTC", QDateTime(QDate(2026, 3, 5), QTime(0, 0), utc), utc,
            "⚠ 確認できませんでした（3/4 00:05）"},
        {"a month later, no leading zeros on month and day",
            QDateTime(QDate(2026, 11, 8), QTime(7, 3), tokyo), tokyo,
            "⚠ 確認できませんでした（3/4 09:05）"},
    };
    for (const Case& c : cases) {
        clock.set(c.now);
        EXPECT_EQ(line(state, clock.now(), c.zone), c.expected) << c.name;
    }
    const UpdateCheckState december = UpdateCheckState::upToDate(
        "1.0.0", QDateTime(QDate(2026, 12, 1), QTime(7, 3), tokyo), true);
    clock.set(QDateTime(QDate(2026, 12, 20), QTime(8, 0), tokyo));
    EXPECT_EQ(line(december, clock.now(), tokyo),
        QStringLiteral("お使いのバージョン 1.0.0 は最新です（12/1 07:03 に確認）"));
}
