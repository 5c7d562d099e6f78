#include "State/BackgroundJobs.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace vocapel;

namespace {

constexpr int waitMs = 10000;

// A gate a job waits at until the test opens it.
struct Gate {
    void open()
    {
        std::lock_guard guard(lock);
        opened = true;
        changed.notify_all();
    }
    void pass()
    {
        std::unique_lock guard(lock);
        ++waiting;
        changed.wait(guard, [this] { return opened; });
    }
    int waitingCount()
    {
        std::lock_guard guard(lock);
        return waiting;
    }
    std::mutex lock;
    std::condition_variable changed;
    bool opened = false;
    int waiting = 0;
};

TEST(BackgroundJobs, RunsOffTheMainThreadAndDeliversOnIt)
{
    BackgroundJobs jobs(2);
    QObject context;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::optional<int> value;
    jobs.run(
        &context,
        [&] {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](JobOutcome<int> outcome) {
            doneThread = QThread::currentThread();
            value = outcome.value();
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return value.has_value(); }, waitMs));
    EXPECT_EQ(*value, 42);
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
}

TEST(BackgroundJobs, AThrownErrorBecomesTheOutcome)
{
    BackgroundJobs jobs(1);
    QObject context;
    std::optional<QString> message;
    jobs.run(
        &context, []() -> void { throw std::runtime_error("refused"); },
        [&](JobOutcome<NoValue> outcome) {
            EXPECT_FALSE(outcome.succeeded());
            try {
                outcome.value();
            } catch (const std::runtime_error& error) {
                message = QString::fromUtf8(error.what());
            }
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return message.has_value(); }, waitMs));
    EXPECT_EQ(*message, QStringLiteral("refused"));
}

TEST(BackgroundJobs, NoOutcomeReachesAContextThatIsGone)
{
    BackgroundJobs jobs(1);
    auto gate = std::make_shared<Gate>();
    auto context = std::make_unique<QObject>();
    bool delivered = false;
    jobs.run(
        context.get(), [gate] { gate->pass(); }, [&](JobOutcome<NoValue>) { delivered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waitingCount() == 1; }, waitMs));
    context.reset();
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

TEST(BackgroundJobs, AJobCountsUntilItsOutcomeIsHandledOrDropped)
{
    BackgroundJobs jobs(2);
    QObject context;
    bool delivered = false;
    jobs.run(
        &context, [] {}, [&](JobOutcome<NoValue>) { delivered = true; });
    // Waiting for no active job is enough to see what the outcome did.
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));
    EXPECT_TRUE(delivered);

    // An outcome whose context is gone still settles the count.
    auto gone = std::make_unique<QObject>();
    auto gate = std::make_shared<Gate>();
    jobs.run(
        gone.get(), [gate] { gate->pass(); }, [](JobOutcome<NoValue>) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waitingCount() == 1; }, waitMs));
    EXPECT_EQ(jobs.activeCount(), 1);
    gone.reset();
    gate->open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));
}

TEST(BackgroundJobs, OneBlockedJobDoesNotHoldAnotherBack)
{
    BackgroundJobs jobs(2);
    QObject context;
    auto gate = std::make_shared<Gate>();
    bool quickDone = false;
    jobs.run(
        &context, [gate] { gate->pass(); }, [](JobOutcome<NoValue>) {});
    jobs.run(
        &context, [] {}, [&](JobOutcome<NoValue>) { quickDone = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return quickDone; }, waitMs));
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));
}

TEST(BackgroundJobs, DestroyingThePoolDoesNotWaitForABlockedJob)
{
    auto gate = std::make_shared<Gate>();
    QObject context;
    {
        BackgroundJobs jobs(1);
        jobs.run(
            &context, [gate] { gate->pass(); }, [](JobOutcome<NoValue>) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waitingCount() == 1; }, waitMs));
    }
    // Reached while the job still waits: the destructor returned at once.
    EXPECT_FALSE(gate->opened);
    gate->open();
}

} // namespace
