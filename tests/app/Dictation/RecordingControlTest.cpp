// test-labels: audio
#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/RecorderDiagnostics.h"
#include "Dictation/DictationSession.h"
#include "Foundation/TextSupport.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/SpokenJapanese.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 20000;

QString speakersMute()
{
    const ToolRun run = runTool(
        QStringLiteral("pactl"), {QStringLiteral("get-sink-mute"), QStringLiteral("speakers")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    return QString::fromUtf8(run.standardOutput).trimmed();
}

// The real microphone recorder, started in the background as the program does, with the
// sound server of the test run: what is played into "vsink" is what the microphone hears,
// and "speakers" is the default output the mute acts on.
TEST(RecordingControl, RecordsSpeechWithTheOutputMutedAndHandsItOver)
{
    ASSERT_TRUE(findTool(QStringLiteral("paplay"))) << "paplay is not installed";
    AppStateRig rig;
    QString error;
    const SpokenJapanese speech
        = SpokenJapanese::make(rig.dir.filePath(QStringLiteral("speech.wav")),
            QStringLiteral("きょうはいいてんきですね"), &error);
    const double spoken = speech.seconds;
    ASSERT_GT(spoken, 0.5) << error.toStdString();
    ASSERT_EQ(
        runTool(QStringLiteral("pactl"),
            {QStringLiteral("set-sink-mute"), QStringLiteral("speakers"), QStringLiteral("0")})
            .exitCode,
        0);

    AppState& state = rig.make(AppConfig::defaults(), {true, true, true});
    QSignalSpy handedOver(&state.dictation(), &DictationSession::recordingHandedOver);
    state.dictation().handleHotkeyPressed(RecordingMode::dictate(), rig.clock.referenceSeconds());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.dictation().phase().is<AppPhase::Recording>(); }, waitMs))
        << rig.logLines().join('\n').toStdString();
    EXPECT_EQ(speakersMute(), QStringLiteral("Mute: yes"));

    ASSERT_TRUE(speech.playIntoMicrophone(&error)) << error.toStdString();
    // Until the recorder holds the whole speech and a little more.
    auto* diagnostics = dynamic_cast<RecorderDiagnostics*>(&state.recorder());
    ASSERT_NE(diagnostics, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return diagnostics->bufferedSampleCount() >= qint64((spoken + 0.3) * 16000); },
        waitMs));

    rig.clock.advance(1);
    state.dictation().handleHotkeyPressed(RecordingMode::dictate(), rig.clock.referenceSeconds());
    EXPECT_EQ(speakersMute(), QStringLiteral("Mute: no"));
    ASSERT_EQ(handedOver.size(), 1) << rig.logLines().join('\n').toStdString();
    const QByteArray wav = handedOver.at(0).at(0).toByteArray();
    const double duration = handedOver.at(0).at(1).toDouble();
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(wav);
    ASSERT_TRUE(samples.has_value());
    EXPECT_DOUBLE_EQ(duration, double(samples->size()) / 16000);
    EXPECT_GE(duration, spoken);
    EXPECT_FALSE(AudioLevelAnalyzer::isSilent(*samples));

    EXPECT_EQ(state.dictation().phase(), AppPhase::processing(RecordingMode::dictate(), duration));
    EXPECT_EQ(state.dictation().statusText(),
        QStringLiteral("✨ 整えています… (") + TextSupport::formatFixed(duration, 0)
            + QStringLiteral("s の音声)"));
    const QStringList lines = rig.logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("recording started (dictate)")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("recording stopped (") + TextSupport::formatFixed(duration, 1) + "s)"));
    // The handed-over recording is still being sent on the pool.
    EXPECT_TRUE(rig.waitForJobs());
}

} // namespace
