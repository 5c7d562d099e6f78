#include "Guidance/RecordingFailureTracker.h"

#include "support/QtPrinters.h"
#include "support/TestClock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingFailureTracker, CountsFailuresPerRecordAndKeepsTheFirstDate)
{
    const QDateTime first(QDate(2026, 1, 15), QTime(9, 0), QTimeZone::utc());
    RecordingFailureTracker tracker;
    tracker.failed(QStringLiteral("a"), first);
    tracker.failed(QStringLiteral("a"), first.addSecs(60));
    tracker.failed(QStringLiteral("b"), first.addSecs(120));
    tracker.failed(std::nullopt, first.addSecs(180));

    ASSERT_EQ(tracker.failures.size(), 2);
    EXPECT_EQ(
        tracker.failures.value(QStringLiteral("a")), (RecordingFailureTracker::Failure{2, first}));
    EXPECT_EQ(tracker.failures.value(QStringLiteral("b")),
        (RecordingFailureTracker::Failure{1, first.addSecs(120)}));
    EXPECT_TRUE(tracker.successes.isEmpty());
}

namespace {

const QString hintText = QStringLiteral(
    "この録音だけ失敗が続いています。話した内容が Google "
    "の安全判定に引っかかっている可能性があります。言い方を変えて録り直すと通ることがあります。");
const QString a = QStringLiteral("2026-01-15T09:00:00");
const QString b = QStringLiteral("2026-01-15T09:05:00");

} // namespace

TEST(RecordingFailureTrackerHint, OnlyWhenOneRecordingKeepsFailingWhileAnotherSucceeded)
{
    const QDateTime t0 = test::TestClock().now();
    const RecentAPIErrorKind rate = RecentAPIErrorKind::rateLimit();
    RecordingFailureTracker tracker;
    tracker.failed(a, t0);
    tracker.failed(a, t0.addSecs(10));
    tracker.successes[b] = t0.addSecs(20);
    EXPECT_EQ(tracker.hint(a, rate), std::nullopt) << "two failures are not enough";
    tracker.failed(a, t0.addSecs(30));
    EXPECT_EQ(tracker.hint(a, rate), hintText);
    EXPECT_EQ(tracker.hint(a, RecentAPIErrorKind::serverBusy()), hintText);
    EXPECT_EQ(tracker.hint(a, RecentAPIErrorKind::blocked(QStringLiteral("SAFETY"))), std::nullopt);
    EXPECT_EQ(tracker.hint(std::nullopt, rate), std::nullopt);
    EXPECT_EQ(tracker.hint(b, rate), std::nullopt);
}

TEST(RecordingFailureTrackerHint, NeedsASuccessOfAnotherRecordingAfterTheFirstFailure)
{
    const QDateTime t0 = test::TestClock().now();
    const RecentAPIErrorKind rate = RecentAPIErrorKind::rateLimit();
    RecordingFailureTracker tracker;
    tracker.successes[b] = t0.addSecs(-5); // before the first failure
    tracker.successes[a] = t0.addSecs(60); // the same recording
    tracker.successes[QStringLiteral("c")] = t0; // at the first failure, not after it
    for (int i = 0; i < 4; ++i)
        tracker.failed(a, t0.addSecs(i));
    EXPECT_EQ(tracker.hint(a, rate), std::nullopt);

    tracker.successes[b] = t0.addSecs(100);
    tracker.failed(a, t0.addSecs(110));
    EXPECT_EQ(tracker.hint(a, rate), hintText);
}

TEST(RecordingFailureTrackerSuccesses, KeepOnlyTheNewestTwoAndTheHintStillSeesAnother)
{
    const QDateTime t0 = test::TestClock().now();
    const RecentAPIErrorKind rate = RecentAPIErrorKind::rateLimit();
    RecordingFailureTracker tracker;
    for (int i = 0; i < 3; ++i)
        tracker.failed(a, t0.addSecs(i));
    for (int i = 0; i < 500; ++i)
        tracker.succeeded(QStringLiteral("r%1").arg(i), t0.addSecs(10 + i));
    EXPECT_EQ(
        tracker.successes.keys(), (QStringList{QStringLiteral("r498"), QStringLiteral("r499")}));
    EXPECT_EQ(tracker.hint(a, rate), hintText);

    // The failing recording's own success is the newest: the other one kept still counts.
    tracker.succeeded(a, t0.addSecs(1000));
    EXPECT_EQ(tracker.successes.keys(), (QStringList{a, QStringLiteral("r499")}));
    EXPECT_EQ(tracker.hint(a, rate), hintText);

    // A success stored again under its time stamp replaces its date, not another entry.
    tracker.succeeded(QStringLiteral("r499"), t0.addSecs(1001));
    EXPECT_EQ(tracker.successes.size(), 2);
    // An older date (the clock set back) is the one that goes.
    tracker.succeeded(QStringLiteral("late"), t0.addSecs(-50));
    EXPECT_EQ(tracker.successes.keys(), (QStringList{a, QStringLiteral("r499")}));
}
