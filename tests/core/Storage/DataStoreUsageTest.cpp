#include "Storage/DataStore.h"
#include "support/ImmutableDirectory.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;

namespace {

class DataStoreUsageTest : public test::TempDataDir {
protected:
    DataStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<DataStore>(dir(), nullptr);
        return *m_store;
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); }
    QJsonObject stats() const { return QJsonDocument::fromJson(readFile("stats.json")).object(); }

private:
    std::unique_ptr<DataStore> m_store;
};

TEST_F(DataStoreUsageTest, CountsRequestsAndRoundsTheDayTotalHalfAwayFromZero)
{
    struct Case {
        QList<double> seconds;
        int req;
        double sec;
    };
    const Case cases[] = {
        {{0.3, 0.4}, 2, 0.7},
        {{1.25}, 1, 1.3},
        {{0.04}, 1, 0.0},
        {{0.05}, 1, 0.1},
    };
    int dayOfMonth = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(dayOfMonth);
        const QDateTime date = day(2026, 5, dayOfMonth++);
        for (double s : c.seconds)
            store().addUsage(s, date, ModelProvider::openai);
        const QJsonObject entry = stats().value(date.toString("yyyy-MM-dd")).toObject();
        EXPECT_EQ(entry.value("req").toInt(), c.req);
        EXPECT_DOUBLE_EQ(entry.value("sec").toDouble(), c.sec);
    }
    const QByteArray bytes = readFile("stats.json");
    EXPECT_FALSE(bytes.endsWith('\n'));
    EXPECT_TRUE(bytes.contains("\n    \"2026-05-01\""));
}

TEST_F(DataStoreUsageTest, SummarySplitsTodayMonthAndTotal)
{
    EXPECT_EQ(store().usageSummary(day(2026, 5, 3)), UsageSummary{});
    writeFile("stats.json", R"({"2026-05-03": {"req": 2, "sec": 3.5},
                               "2026-05-01": {"req": 1, "sec": 1.0},
                               "2026-04-30": {"req": 4, "sec": 8.0},
                               "someday": {"req": 1, "sec": 0.5}})");
    const UsageSummary expected{2, 3.5, 3, 4.5, 8, 13.0};
    EXPECT_EQ(store().usageSummary(day(2026, 5, 3)), expected);
}

// Google's free tier counts only what went to Gemini: the day keeps that count beside its
// total, and a file written before there was such a count reads as none sent to Gemini.
TEST_F(DataStoreUsageTest, TheDayCountsItsGeminiRequestsBesideItsTotal)
{
    const QDateTime date = day(2026, 5, 3);
    for (ModelProvider provider : {ModelProvider::openai, ModelProvider::openai,
             ModelProvider::openai, ModelProvider::gemini, ModelProvider::gemini})
        store().addUsage(1.0, date, provider);
    EXPECT_EQ(stats().value("2026-05-03").toObject(),
        QJsonObject({{"gem", 2}, {"req", 5}, {"sec", 5.0}}));
    UsageSummary summary = store().usageSummary(date);
    EXPECT_EQ(summary.todayRequests, 5);
    EXPECT_EQ(summary.todayGeminiRequests, 2);
    EXPECT_EQ(store().usageSummary(date.addDays(1)).todayGeminiRequests, 0);
    EXPECT_TRUE(readFile("stats.json").contains("\n        \"gem\": 2,\n"));

    struct Case {
        const char* name;
        QByteArray day;
        qint64 gemini;
    };
    const Case cases[] = {
        {"written before", R"({"req": 3, "sec": 12.4})", 0},
        {"not a number", R"({"gem": "2", "req": 3, "sec": 12.4})", 0},
        {"not whole", R"({"gem": 1.5, "req": 3, "sec": 12.4})", 0},
        {"counted", R"({"gem": 2, "req": 3, "sec": 12.4})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(
            "stats.json", R"({"2026-05-02": {"req": 1, "sec": 1.0}, "2026-05-03": )" + c.day + "}");
        summary = store().usageSummary(date);
        EXPECT_EQ(summary, (UsageSummary{3, 12.4, 4, 13.4, 4, 13.4, c.gemini}));
        store().addUsage(0.6, date, ModelProvider::gemini);
        EXPECT_EQ(stats().value("2026-05-03").toObject(),
            QJsonObject({{"gem", c.gemini + 1}, {"req", 4}, {"sec", 13.0}}));
        EXPECT_EQ(stats().value("2026-05-02").toObject(),
            QJsonObject({{"gem", 0}, {"req", 1}, {"sec", 1.0}}));
    }
}

TEST_F(DataStoreUsageTest, UnreadableStatisticsAreSetAsideNotOverwritten)
{
    const QByteArray broken = R"({"2026-05-01": {"req": 7}})"; // "sec" missing
    writeFile("stats.json", broken);
    EXPECT_EQ(store().usageSummary(day(2026, 5, 1)), UsageSummary{});
    store().addUsage(1.0, day(2026, 5, 2), ModelProvider::gemini);
    EXPECT_EQ(stats().keys(), QStringList{"2026-05-02"});
    const QStringList aside = QDir(dir()).entryList({"stats.json.broken-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(
        QRegularExpression("^stats\\.json\\.broken-\\d{8}-\\d{6}$").match(aside[0]).hasMatch());
    EXPECT_EQ(readFile(aside[0]), broken);
    EXPECT_TRUE(
        readFile("vocapel.log").contains("stats: unreadable file moved to " + aside[0].toUtf8()));
}

TEST_F(DataStoreUsageTest, StatisticsThatCannotBeSetAsideAreKept)
{
    const QByteArray broken = "not json";
    writeFile("stats.json", broken);
    writeFile("vocapel.log", "");
    test::ImmutableDirectory frozen(dir());
    if (!frozen.active())
        GTEST_SKIP() << "cannot make the data directory immutable here";
    EXPECT_ANY_THROW(store().addUsage(1.0, day(2026, 5, 2), ModelProvider::gemini));
    EXPECT_EQ(readFile("stats.json"), broken);
}

TEST_F(DataStoreUsageTest, CountsOutsideTheRangeOfACountAreNeverConverted)
{
    struct Case {
        const char* name;
        QByteArray stats;
        bool readable;
    };
    const Case cases[] = {
        {"beyond 64 bits", R"({"2026-03-01":{"req":1e19,"sec":1}})", false},
        {"far below", R"({"2026-03-01":{"req":-1e19,"sec":1}})", false},
        {"huge", R"({"2026-03-01":{"req":1e308,"sec":1}})", false},
        {"not whole", R"({"2026-03-01":{"req":0.5,"sec":1}})", false},
        {"largest count", R"({"2026-03-01":{"req":9223372036854775807,"sec":1}})", true},
        {"negative count", R"({"2026-03-01":{"req":-3,"sec":1}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("stats.json", c.stats);
        const UsageSummary summary = store().usageSummary(day(2026, 3, 1));
        EXPECT_EQ(summary.totalSeconds, c.readable ? 1.0 : 0.0);
        if (!c.readable) {
            EXPECT_EQ(summary, UsageSummary());
        }
    }
}

// Found by fuzzing: a day total near the largest double overflowed in the rounding, and the
// store wrote a file its own reader refused (the next use set the statistics aside).
TEST_F(DataStoreUsageTest, AHugeDayTotalStaysReadableAfterAnotherUse)
{
    writeFile("stats.json", R"({"2026-03-01":{"req":4,"sec":1e308}})");
    store().addUsage(2.0, day(2026, 3, 1), ModelProvider::gemini);
    const UsageSummary summary = store().usageSummary(day(2026, 3, 1));
    EXPECT_EQ(summary.todayRequests, 5);
    EXPECT_DOUBLE_EQ(summary.todaySeconds, 1e308);
    EXPECT_EQ(QDir(dir()).entryList({"stats.json.broken-*"}), QStringList());
}

TEST_F(DataStoreUsageTest, SumsThatPassTheRangeStopAtItsEnd)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    writeFile("stats.json",
        R"({"2026-03-01":{"req":9e18,"sec":1},"2026-03-02":{"req":9e18,"sec":1},)"
        R"("2026-04-01":{"req":9e18,"sec":1}})");
    UsageSummary summary = store().usageSummary(day(2026, 3, 2));
    EXPECT_EQ(summary.todayRequests, qint64(9e18));
    EXPECT_EQ(summary.monthRequests, largest);
    EXPECT_EQ(summary.totalRequests, largest);

    // A day at the largest count stays there, and the file still reads back.
    writeFile("stats.json", R"({"2026-03-01":{"req":9223372036854775807,"sec":1}})");
    store().addUsage(1.0, day(2026, 3, 1), ModelProvider::gemini);
    summary = store().usageSummary(day(2026, 3, 1));
    EXPECT_EQ(summary.todayRequests, largest);
    EXPECT_EQ(summary.todaySeconds, 2.0);
}

} // namespace
