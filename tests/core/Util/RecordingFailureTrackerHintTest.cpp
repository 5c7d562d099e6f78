#include "Util/RecordingFailureTracker.h"

#include "support/QtPrinters.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vocapel;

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
