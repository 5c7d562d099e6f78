#include "Foundation/WorkerThread.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vocapel;

namespace {

TEST(WorkerThread, CallsRunOnTheThreadInOrderAndWait)
{
    WorkerThread worker(QStringLiteral("test-worker"));
    EXPECT_FALSE(worker.isCurrent());
    std::vector<int> order;
    QString ranOn;
    worker.post([&] { order.push_back(1); });
    worker.call([&] {
        order.push_back(2);
        ranOn = QThread::currentThread()->objectName();
    });
    // The call returned only after its work, and queued work before it, had run.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, QStringLiteral("test-worker"));
}

TEST(WorkerThreadDeathTest, ABlockingCallFromTheThreadItselfEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            WorkerThread worker(QStringLiteral("self-waiting"));
            worker.call([&] { worker.call([] {}); });
        },
        "waits for its own thread \"self-waiting\"");
}

} // namespace
