#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/Encoding/MediaModuleError.h"
#include "Dictation/DictationSession.h"
#include "State/AppState.h"

#include "fakes/CallGate.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WithoutMediaModule.h"

#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;

namespace {

constexpr int waitMs = 30000;

// The linked codecs behind a gate: the first encoder a recording asks for waits as the
// module's load would, and the calls are counted.
class GatedCodecs final : public MediaCodecs {
public:
    void writeM4A(const QByteArray& wavData, const QUrl& to) override
    {
        ++writes;
        linkedMediaCodecs().writeM4A(wavData, to);
    }
    double duration(const QUrl& url) override { return linkedMediaCodecs().duration(url); }
    std::unique_ptr<M4AEncoding> makeM4AEncoding() override
    {
        encoderThread = std::this_thread::get_id();
        ++encodersAsked;
        gate.pass();
        return linkedMediaCodecs().makeM4AEncoding();
    }
    std::vector<qint16> decodeMono16k(const QUrl& from) override
    {
        return linkedMediaCodecs().decodeMono16k(from);
    }
    std::unique_ptr<PcmResampling> makeMonoResampler(
        int channels, PcmSampleFormat format, int inputRate, int outputRate) override
    {
        return linkedMediaCodecs().makeMonoResampler(channels, format, inputRate, outputRate);
    }

    CallGate gate;
    std::atomic<int> encodersAsked = 0;
    std::atomic<int> writes = 0;
    std::thread::id encoderThread;
};

class DictationMediaModule : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (rig.hasState())
            EXPECT_TRUE(rig.waitForJobs());
        rig.destroy();
        MediaModule::useLinked(&linkedMediaCodecs());
    }

    void SetUp() override
    {
        ON_CALL(*rig.paster, paste(_, _, _))
            .WillByDefault([](const QString&, bool, std::function<void(PasteResult)> done) {
                QTimer::singleShot(0, [done] { done(PasteResult::pasted); });
            });
        rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    }

    AppState& state() { return rig.state(); }
    void press()
    {
        state().dictation().handleHotkeyPressed(
            RecordingMode::dictate(), rig.clock.referenceSeconds());
    }
    // The second toggle press, after the debounce, and the wait for the job's end.
    void stopAndWait(const RecordedAudio& recording)
    {
        rig.recorder->willReturn(recording);
        rig.clock.advance(0.6);
        press();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !state().dictation().isProcessing() && rig.gemini->requestCount() == 1; },
            waitMs))
            << rig.logLines().join('\n').toStdString();
    }

    AppStateRig rig;
};

TEST_F(DictationMediaModule, ARecordingAsksForItsEncoderOffTheMainThreadBeforeItsStop)
{
    const RecordedAudio recording = AppStateRig::tone(2);
    const QByteArray expectedM4A
        = M4AStreamEncoder(60 * M4AStreamEncoder::sampleRate).finish(*recording.audio);
    GatedCodecs codecs;
    codecs.gate.hold();
    MediaModule::useLinked(&codecs);
    rig.makeQuiet();

    ASSERT_TRUE(rig.startRecording());
    // Nothing but the start has happened: the encoder (the module's first use) is asked for
    // while the recording runs, on the encoder's own thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return codecs.encodersAsked == 1; }, waitMs));
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Recording>());
    EXPECT_NE(codecs.encoderThread, std::this_thread::get_id());
    codecs.gate.open();

    stopAndWait(recording);
    const FakeAIRequest request = rig.gemini->requests().at(0);
    EXPECT_EQ(request.mimeType, QStringLiteral("audio/m4a"));
    EXPECT_EQ(request.audio, expectedM4A);
    // The stop needed no codec work of its own.
    EXPECT_EQ(codecs.encodersAsked, 1);
    EXPECT_EQ(codecs.writes, 0);
    EXPECT_EQ(rig.uploadWriter->calls, 0);
}

TEST_F(DictationMediaModule, WithoutTheModuleADictationSendsAndKeepsItsWavAndLogsWhy)
{
    WithoutMediaModule module;
    RealServices real;
    real.audioWriter = true;
    rig.make(AppStateRig::configWith(
                 [](AppConfig& config) { config.audioRetention = QStringLiteral("all"); }),
        real);
    rig.newLogLines();

    ASSERT_TRUE(rig.startRecording());
    const RecordedAudio recording = AppStateRig::tone(2);
    stopAndWait(recording);

    const FakeAIRequest request = rig.gemini->requests().at(0);
    EXPECT_EQ(request.mimeType, QStringLiteral("audio/wav"));
    EXPECT_EQ(request.audio, *recording.audio);
    const QString why
        = MediaModuleError(MediaModuleError::Kind::notFound, MediaModule::fileName()).description();
    const QStringList lines = rig.logLines();
    EXPECT_TRUE(lines.contains("m4a stream FAILED; encoding after stop: " + why))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("audio encode failed: " + why + ", sending wav"))
        << lines.join('\n').toStdString();
    EXPECT_FALSE(module.lines().filter("media module load FAILED: " + why).isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.store->loadHistory(1).isEmpty(); }, waitMs));
    const HistoryRecord record = rig.store->loadHistory(1).at(0);
    EXPECT_EQ(record.text, QStringLiteral("こんにちは"));
    ASSERT_TRUE(record.audio.has_value());
    EXPECT_TRUE(record.audio->endsWith(".wav")) << record.audio->toStdString();
    EXPECT_EQ(rig.store->recordingData(*record.audio), *recording.audio);
}

} // namespace
