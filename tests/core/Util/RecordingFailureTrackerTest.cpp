#include "Util/RecordingFailureTracker.h"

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
