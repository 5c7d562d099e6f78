#include "Audio/RecordingMute.h"

#include "Audio/OutputMuting.h"
#include "Dictation/DictationSession.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"

#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::ElementsAre;

namespace {

constexpr int waitMs = 10000;

// A default output whose unmute waits until the test lets it go, on whatever thread calls
// it. Every step lands in one event log that the test's paste writes into too. A held unmute
// gives up after a while, so a restore on the main thread fails the test instead of hanging it.
class HeldOutput final : public OutputMuting {
public:
    bool isDefaultOutputMuted() override
    {
        std::lock_guard lock(m_lock);
        m_events.append(QStringLiteral("read"));
        return m_muted;
    }
    void setDefaultOutputMuted(bool muted) override
    {
        std::unique_lock lock(m_lock);
        if (!muted) {
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return !m_holding; });
            if (m_failUnmute) {
                m_events.append(QStringLiteral("unmute failed"));
                throw std::runtime_error("write refused");
            }
        }
        m_muted = muted;
        m_events.append(muted ? QStringLiteral("mute") : QStringLiteral("unmute"));
    }

    void hold()
    {
        std::lock_guard lock(m_lock);
        m_holding = true;
    }
    void release()
    {
        std::lock_guard lock(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }
    void failUnmute(bool fail)
    {
        std::lock_guard lock(m_lock);
        m_failUnmute = fail;
    }
    // An unmute has begun (and may be held).
    bool unmuteEntered() const
    {
        std::lock_guard lock(m_lock);
        return m_entered;
    }
    void note(const QString& event)
    {
        std::lock_guard lock(m_lock);
        m_events.append(event);
    }
    QStringList events() const
    {
        std::lock_guard lock(m_lock);
        return m_events;
    }
    bool muted() const
    {
        std::lock_guard lock(m_lock);
        return m_muted;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_muted = false;
    bool m_holding = false;
    bool m_entered = false;
    bool m_failUnmute = false;
    QStringList m_events;
};

std::shared_ptr<QThreadPool> oneThread()
{
    auto pool = std::make_shared<QThreadPool>();
    pool->setMaxThreadCount(1);
    return pool;
}

class RecordingMuteOnWorker : public ::testing::Test {
protected:
    std::shared_ptr<HeldOutput> output = std::make_shared<HeldOutput>();
    QStringList logged;
    std::unique_ptr<RecordingMute> mute = std::make_unique<RecordingMute>(
        output, oneThread(), [this](const QString& line) { logged.append(line); });
};

TEST_F(RecordingMuteOnWorker, TheRestoreLeavesTheCallerFreeAndEndsOnItsOwn)
{
    mute->begin();
    ASSERT_TRUE(mute->isHeld());
    output->hold();
    mute->restore();
    // Back while the unmute is still held on the worker.
    EXPECT_TRUE(mute->isRestoring());
    EXPECT_TRUE(mute->isHeld());
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->unmuteEntered(); }, waitMs));
    mute->restore(); // one restore at a time
    output->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mute->isHeld(); }, waitMs));
    EXPECT_FALSE(mute->isRestoring());
    EXPECT_THAT(output->events(), ElementsAre("read", "mute", "unmute"));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(RecordingMuteOnWorker, AMuteAskedForMeanwhileWaitsForTheRestore)
{
    mute->begin();
    output->hold();
    mute->restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->unmuteEntered(); }, waitMs));
    // The next recording's mute comes before the restore's answer reached this thread.
    std::thread releaser([&] { output->release(); });
    mute->begin();
    releaser.join();
    // Not a read while the unmute was under way, which would take it for the user's mute.
    EXPECT_THAT(output->events(), ElementsAre("read", "mute", "unmute", "read", "mute"));
    EXPECT_TRUE(mute->isHeld());
    EXPECT_TRUE(output->muted());
    EXPECT_FALSE(mute->isRestoring());
    // The first restore's late answer changes nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mute->isHeld());
}

TEST_F(RecordingMuteOnWorker, AFailedRestoreIsLoggedAndTriedAgain)
{
    mute->begin();
    output->failUnmute(true);
    mute->restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mute->isRestoring(); }, waitMs));
    EXPECT_THAT(logged, ElementsAre("output mute restore FAILED: write refused"));
    EXPECT_TRUE(mute->isHeld());

    output->failUnmute(false);
    mute->restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mute->isHeld(); }, waitMs));
    EXPECT_FALSE(output->muted());
}

TEST_F(RecordingMuteOnWorker, GoingAwayWaitsForTheRestore)
{
    mute->begin();
    output->hold();
    mute->restore();
    std::thread releaser([&] {
        while (!output->unmuteEntered())
            std::this_thread::yield();
        output->release();
    });
    mute.reset();
    releaser.join();
    EXPECT_FALSE(output->muted());
}

TEST(RecordingMuteOnTheCaller, WithoutAWorkerTheRestoreIsDoneOnReturn)
{
    auto output = std::make_shared<HeldOutput>();
    RecordingMute mute(output, nullptr, [](const QString&) {});
    mute.begin();
    mute.restore();
    EXPECT_FALSE(mute.isHeld());
    EXPECT_FALSE(output->muted());
}

// The whole road: the paste of the answer does not wait for the output's restore.
TEST(RecordingMuteInTheDictation, ThePasteComesBeforeTheRestore)
{
    AppStateRig rig;
    auto output = std::make_shared<HeldOutput>();
    rig.outputMuterService = output;
    rig.outputMuteWorker = oneThread();
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    ON_CALL(*rig.paster, paste(_, _, _))
        .WillByDefault([&](const QString&, bool, std::function<void(PasteResult)> done) {
            output->note(QStringLiteral("paste"));
            QTimer::singleShot(0, [done] { done(PasteResult::pasted); });
        });
    AppState& state = rig.makeQuiet();
    ASSERT_TRUE(rig.startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->muted(); }, waitMs));

    output->hold();
    rig.recorder->willReturn(AppStateRig::tone(1));
    rig.clock.advance(1);
    state.dictation().handleHotkeyPressed(RecordingMode::dictate(), state.now());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state.dictation().phase().is<AppPhase::Done>(); }, waitMs));
    // The restore began at the stop and is still held: the paste did not wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->unmuteEntered(); }, waitMs));
    EXPECT_TRUE(state.dictation().isOutputMutedForRecording());
    output->release();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !state.dictation().isOutputMutedForRecording(); }, waitMs));
    EXPECT_THAT(output->events(), ElementsAre("read", "mute", "paste", "unmute"));
    EXPECT_TRUE(rig.waitForJobs());
}

} // namespace
