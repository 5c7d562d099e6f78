#include "Dictation/DictationSession.h"

#include "Audio/SoundPlaying.h"
#include "State/AppServices.h"
#include "support/AppStateRig.h"

#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vocapel {
namespace {

using test::AppStateRig;
using test::FakeOutputMuter;
using test::FakeRecorder;
using test::FakeSoundPlayer;
using ::testing::ElementsAre;

constexpr int waitMs = 5000;

// A session over a recorder, a sound player and an output muter of its own; the state only
// gives the configuration, the clocks and the other features.
class DictationSessionAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig config = AppConfig::defaults();
        config.muteWhileRecording = true;
        state = &rig.makeQuiet(config);
        AppServices services = rig.services();
        services.recorder = recorder;
        services.sound = sound;
        services.outputMuter = muter;
        session = std::make_unique<DictationSession>(*state, services, state->jobs(), nullptr);
    }
    void TearDown() override
    {
        session.reset();
        EXPECT_TRUE(rig.waitForJobs());
    }

    void press() { session->handleHotkeyPressed(RecordingMode::dictate(), state->now()); }

    AppStateRig rig;
    AppState* state = nullptr;
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    std::shared_ptr<FakeOutputMuter> muter = std::make_shared<FakeOutputMuter>();
    std::unique_ptr<DictationSession> session;
};

TEST_F(DictationSessionAlone, ARecordingRunsOnItsOwnServicesAndASilentOneIsRefused)
{
    QSignalSpy phases(session.get(), &DictationSession::phaseChanged);
    press();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session->phase().is<AppPhase::Recording>(); }, waitMs));
    EXPECT_EQ(recorder->startsEntered(), 1);
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    EXPECT_EQ(session->statusText(), QStringLiteral("録音中 0s"));
    EXPECT_TRUE(state->dictation().phase().is<AppPhase::Idle>()) << "the state's own session";
    ASSERT_TRUE(QTest::qWaitFor([&] { return muter->muted; }, waitMs));
    EXPECT_TRUE(session->isOutputMutedForRecording());

    QSignalSpy handedOver(session.get(), &DictationSession::recordingHandedOver);
    recorder->willReturn(AppStateRig::silence(2));
    rig.clock.advance(2);
    press();

    EXPECT_EQ(handedOver.count(), 0);
    EXPECT_TRUE(session->phase().is<AppPhase::Error>());
    EXPECT_EQ(session->statusText(),
        QStringLiteral("⚠ 音声が入っていませんでした（マイクに声が届いていません）"));
    EXPECT_EQ(session->lastWarningStatusText(), session->statusText());
    EXPECT_FALSE(muter->muted);
    EXPECT_FALSE(session->busy());
    EXPECT_THAT(sound->played, ElementsAre(SoundEvent::recordStart, SoundEvent::error));
    EXPECT_TRUE(rig.sound->played.isEmpty());
    EXPECT_GE(phases.count(), 2);
}

TEST_F(DictationSessionAlone, OnlyTheCurrentClaimEndsProcessing)
{
    QSignalSpy busy(session.get(), &DictationSession::busyChanged);
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    session->claimProcessing(first);
    session->claimProcessing(second);
    session->releaseProcessing(first);
    EXPECT_TRUE(session->busy());
    EXPECT_TRUE(session->isProcessing(second));
    session->releaseProcessing(second);
    EXPECT_FALSE(session->busy());
    EXPECT_FALSE(session->isProcessing());
    EXPECT_EQ(busy.count(), 2);
}

} // namespace
} // namespace vocapel
