#include "Guidance/GeminiOutcomeHistory.h"

#include "Foundation/FileError.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vocapel;
using Outcome = GeminiOutcomeHistory::Outcome;

namespace vocapel {

void PrintTo(const GeminiOutcomeHistory::Outcome& outcome, std::ostream* os)
{
    *os << outcome.at.toString(Qt::ISODateWithMs).toStdString()
        << (outcome.googleFailure ? " failure" : " success");
}

} // namespace vocapel

namespace {

const QDateTime now = test::TestClock().now();

// An outcome `secondsAgo` before `now`.
Outcome ago(double secondsAgo, bool failure)
{
    return Outcome{now.addMSecs(-qint64(secondsAgo * 1000)), failure};
}

GeminiOutcomeHistory inMemory(QList<Outcome> outcomes)
{
    return GeminiOutcomeHistory(std::move(outcomes), std::nullopt, now);
}

// `count` outcomes, one a minute from `startSecondsAgo` back, the first `failures` failed.
QList<Outcome> series(int count, int failures, double startSecondsAgo = 0)
{
    QList<Outcome> outcomes;
    for (int i = 0; i < count; ++i)
        outcomes.append(ago(startSecondsAgo + 60.0 * i, i < failures));
    return outcomes;
}

struct EstimateCase {
    const char* name;
    QList<Outcome> outcomes;
    qint64 today;
    TierEstimate estimate;
    int n1h;
    int fail1h;
};

class GeminiOutcomeEstimate : public ::testing::TestWithParam<EstimateCase> { };

} // namespace

TEST_P(GeminiOutcomeEstimate, FollowsTheFirstRuleThatApplies)
{
    const EstimateCase& c = GetParam();
    const TierAssessment a = inMemory(c.outcomes).assessment(now, c.today);
    EXPECT_EQ(a.estimate, c.estimate);
    EXPECT_EQ(a.n1h, c.n1h);
    EXPECT_EQ(a.fail1h, c.fail1h);
    EXPECT_EQ(a.today, c.today);
}

// Outcomes older than an hour sit two hours back, so they count for the retained
// history but not for the last-hour rule.
INSTANTIATE_TEST_SUITE_P(Cases, GeminiOutcomeEstimate,
    ::testing::Values(EstimateCase{"empty", {}, 0, TierEstimate::unknown, 0, 0},
        EstimateCase{"oneFailureNeverFree", {ago(10, true)}, 9, TierEstimate::unknown, 1, 1},
        EstimateCase{"twoWithOneFailureFewToday", {ago(10, true), ago(20, false)}, 4,
            TierEstimate::likelyFree, 2, 1},
        EstimateCase{"twoWithOneFailureManyToday", {ago(10, true), ago(20, false)}, 5,
            TierEstimate::freeTierLimited, 2, 1},
        EstimateCase{"fiveWithOneFailureIsNotAFifth", series(5, 1), 0, TierEstimate::unknown, 5, 1},
        EstimateCase{
            "tenWithOneFailurePaid", series(10, 1, 7200), 0, TierEstimate::likelyPaid, 0, 0},
        EstimateCase{
            "tenWithTwoFailuresUnknown", series(10, 2, 7200), 0, TierEstimate::unknown, 0, 0},
        EstimateCase{"nineCleanUnknown", series(9, 0, 7200), 0, TierEstimate::unknown, 0, 0},
        EstimateCase{"hourRuleBeforePaidRule",
            series(20, 0, 7200) + QList<Outcome>{ago(5, true), ago(6, false)}, 1,
            TierEstimate::likelyFree, 2, 1},
        EstimateCase{"exactlyAnHourOldCounts", {ago(3600, true), ago(3599, true)}, 0,
            TierEstimate::likelyFree, 2, 2},
        EstimateCase{"justOverAnHourDoesNot", {ago(3600.001, true), ago(3599, true)}, 0,
            TierEstimate::unknown, 1, 1},
        EstimateCase{"futureOutcomeIsInsideTheHour", {ago(-600, true), ago(10, false)}, 0,
            TierEstimate::likelyFree, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeminiOutcomeHistory, CountsTheDayWindowWithItsBoundary)
{
    const TierAssessment a
        = inMemory({ago(10, true), ago(86400, true), ago(86400.001, false), ago(7200, false)})
              .assessment(now, 0);
    EXPECT_EQ(a.n24h, 3);
    EXPECT_EQ(a.fail24h, 2);
    EXPECT_EQ(a.n1h, 1);
}

TEST(GeminiOutcomeHistory, KeepsSevenDaysNewestFirstAndAtMostFifty)
{
    GeminiOutcomeHistory kept
        = inMemory({ago(604800, true), ago(604800.001, false), ago(5, false), ago(-30, true)});
    EXPECT_EQ(kept.outcomes(), (QList<Outcome>{ago(-30, true), ago(5, false), ago(604800, true)}));

    QList<Outcome> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(ago(1000.0 * (59 - i), false));
    const GeminiOutcomeHistory capped = inMemory(sixty);
    ASSERT_EQ(capped.outcomes().size(), 50);
    EXPECT_EQ(capped.outcomes().first(), ago(0, false));
    EXPECT_EQ(capped.outcomes().last(), ago(49000, false));
}

TEST(GeminiOutcomeHistory, AssessmentIgnoresOldOutcomesWithoutDroppingThem)
{
    const GeminiOutcomeHistory history = inMemory(series(10, 0, 7200));
    const QDateTime eightDaysOn = now.addSecs(8 * 86400);
    EXPECT_EQ(history.assessment(eightDaysOn, 0), TierAssessment{});
    EXPECT_EQ(history.outcomes().size(), 10);
}

class GeminiOutcomeFile : public test::TempDataDir {
protected:
    QString file() const { return path(GeminiOutcomeHistory::fileName()); }
    GeminiOutcomeHistory load(QList<Outcome> ignored = {}) const
    {
        return GeminiOutcomeHistory(std::move(ignored), file(), now);
    }
};

TEST_F(GeminiOutcomeFile, RecordWritesTheCompactFileNewestFirst)
{
    const QDateTime tenSecondsIn = QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10), QTimeZone::utc());
    EXPECT_EQ(GeminiOutcomeHistory::encode({Outcome{tenSecondsIn, true}}),
        "[{\"at\":10,\"googleFailure\":true}]");

    GeminiOutcomeHistory history = load();
    history.record(true, now.addMSecs(-1500));
    history.record(false, now);
    const QByteArray bytes = readFile(GeminiOutcomeHistory::fileName());
    EXPECT_FALSE(bytes.contains('\n'));
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 2);
    const double nowSeconds = test::TestClock(now).referenceSeconds();
    EXPECT_EQ(array[0].toObject(), (QJsonObject{{"at", nowSeconds}, {"googleFailure", false}}));
    EXPECT_EQ(
        array[1].toObject(), (QJsonObject{{"at", nowSeconds - 1.5}, {"googleFailure", true}}));

    EXPECT_EQ(load().outcomes(), history.outcomes());
}

TEST_F(GeminiOutcomeFile, RecordPrunesAsOfTheNewOutcomeInMemoryAndInTheFile)
{
    QList<Outcome> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(ago(100.0 * (i + 1), i % 2 == 0));
    writeFile(GeminiOutcomeHistory::fileName(), GeminiOutcomeHistory::encode(sixty));
    GeminiOutcomeHistory history = load();
    ASSERT_EQ(history.outcomes().size(), 50);

    history.record(false, now);
    EXPECT_EQ(history.outcomes().size(), 50);
    EXPECT_EQ(history.outcomes().first(), ago(0, false));
    EXPECT_EQ(load().outcomes(), history.outcomes());

    // Exactly a week later only the outcome of `now` is not older than seven days.
    history.record(true, now.addSecs(604800));
    EXPECT_EQ(
        history.outcomes(), (QList<Outcome>{Outcome{now.addSecs(604800), true}, ago(0, false)}));
    EXPECT_EQ(load().outcomes(), history.outcomes());
}

TEST_F(GeminiOutcomeFile, ReaderIsStrictAboutEveryElement)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int loaded;
    } cases[] = {
        {"valid", R"([{"at":100,"googleFailure":true},{"at":50.5,"googleFailure":false}])", 2},
        {"extraMembersIgnored", R"([{"at":100,"googleFailure":true,"note":"x"}])", 1},
        {"lacksGoogleFailure", R"([{"at":100,"googleFailure":true},{"at":50}])", 0},
        {"lacksAt", R"([{"googleFailure":true}])", 0},
        {"atAsText", R"([{"at":"100","googleFailure":true}])", 0},
        {"failureAsNumber", R"([{"at":100,"googleFailure":1}])", 0},
        {"elementNotObject", R"([{"at":100,"googleFailure":true},3])", 0},
        {"objectNotArray", R"({"at":100,"googleFailure":true})", 0},
        {"truncated", R"([{"at":100,"googleFailure":tr)", 0},
        {"atBeyondAnyDate", R"([{"at":1e300,"googleFailure":true}])", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(GeminiOutcomeHistory::fileName(), c.bytes);
        // Loaded as of a moment near the stored ones, so retention keeps them.
        const QDateTime near = QDateTime(QDate(2001, 1, 1), QTime(0, 5), QTimeZone::utc());
        const GeminiOutcomeHistory history({ago(1, true)}, file(), near);
        EXPECT_EQ(history.outcomes().size(), c.loaded);
    }
}

TEST_F(GeminiOutcomeFile, MissingFileStartsEmptyAndNoFileTakesTheGivenList)
{
    EXPECT_TRUE(load({ago(1, true)}).outcomes().isEmpty());
    EXPECT_EQ(inMemory({ago(1, true)}).outcomes(), QList<Outcome>{ago(1, true)});
}

TEST_F(GeminiOutcomeFile, FailedWriteThrowsAfterKeepingTheOutcome)
{
    ASSERT_TRUE(QDir(dir()).mkdir(GeminiOutcomeHistory::fileName()));
    GeminiOutcomeHistory history = load();
    EXPECT_THROW(history.record(true, now), FileError);
    EXPECT_EQ(history.outcomes(), QList<Outcome>{ago(0, true)});
}
