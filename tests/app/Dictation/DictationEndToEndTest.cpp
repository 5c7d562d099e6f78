// test-labels: audio x11
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/RecorderDiagnostics.h"
#include "Dictation/DictationSession.h"
#include "Live/LiveTranscribeClient.h"
#include "Net/QtHttpSession.h"
#include "Providers/Gemini/GeminiClient.h"
#include "State/AppState.h"
#include "platform/PlatformServices.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/GeminiBodies.h"
#include "support/LiveServiceStandIn.h"
#include "support/LocalHttpServer.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"
#include "support/SpokenJapanese.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 30000;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Speech into the real microphone, the real store and the real paste into another
// program's text field; the test gives the transcription services.
class DictationEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        speech = SpokenJapanese::make(
            rig.dir.filePath(QStringLiteral("speech.wav")), QStringLiteral("こんにちは"), &error);
        ASSERT_GT(speech.seconds, 0.3) << error.toStdString();
        platform
            = createPlatformServices([this](const QString& line) { platformLines.append(line); });
        real.recorder = true;
        real.devices = true;
        real.paster = true;
        real.audioWriter = true;
        real.platform = platform.get();
    }

    // Records the speech with the hotkey and stops; the text is then on its way to `target`.
    void dictateSpeech(const AppConfig& config)
    {
        AppState& state = rig.make(config, real);
        QObject::connect(&state.dictation(), &DictationSession::recordingHandedOver,
            [this](const QByteArray& audio) { handedOver = audio; });
        state.dictation().handleHotkeyPressed(
            RecordingMode::dictate(), rig.clock.referenceSeconds());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return state.dictation().phase().is<AppPhase::Recording>(); }, waitMs))
            << rig.logLines().join('\n').toStdString();
        QString error;
        ASSERT_TRUE(speech.playIntoMicrophone(&error)) << error.toStdString();
        auto* diagnostics = dynamic_cast<RecorderDiagnostics*>(&state.recorder());
        ASSERT_NE(diagnostics, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return diagnostics->bufferedSampleCount() >= qint64((speech.seconds + 0.3) * 16000);
            },
            waitMs));
        // The field that has the keyboard focus when the text arrives.
        ASSERT_TRUE(target.startLineEdit());
        rig.clock.advance(1);
        state.dictation().handleHotkeyPressed(
            RecordingMode::dictate(), rig.clock.referenceSeconds());
    }

    // The text reached the field and the state shows the success.
    void expectPasted()
    {
        AppState& state = rig.state();
        EXPECT_TRUE(target.waitForText(QStringLiteral("こんにちは"), waitMs))
            << target.text().toStdString() << "\n"
            << rig.logLines().join('\n').toStdString() << "\n"
            << platformLines.join('\n').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.dictation().isProcessing(); }, waitMs));
        EXPECT_TRUE(state.dictation().phase().is<AppPhase::Done>())
            << state.dictation().statusText().toStdString();
        EXPECT_EQ(state.dictation().statusText().left(2), QStringLiteral("✓ "));
    }

    AppStateRig rig;
    SpokenJapanese speech;
    QStringList platformLines;
    std::unique_ptr<PlatformServices> platform;
    RealServices real;
    PasteTargetProcess target;
    // The recorder's WAV as the stop handed it to transcription.
    QByteArray handedOver;
};

TEST_F(DictationEndToEnd, SpeechBecomesPastedTextWithItsHistoryLineAndUsage)
{
    ASSERT_TRUE(findTool(QStringLiteral("ffprobe"))) << "ffprobe is not installed";
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("こんにちは")})));
    real.gemini = std::make_shared<GeminiClient>(
        std::make_shared<QtHttpSession>(), GeminiClient::defaultNetworkRetryDelay, server.origin());
    dictateSpeech(AppConfig::defaults());
    expectPasted();

    const QList<QByteArray> lines
        = fileBytes(rig.dir.filePath(QStringLiteral("history.jsonl"))).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).contains("\"text\":\"こんにちは\"")) << lines.at(0).toStdString();

    const QJsonObject stats
        = QJsonDocument::fromJson(fileBytes(rig.dir.filePath(QStringLiteral("stats.json"))))
              .object();
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(stats.begin().value().toObject().value(QStringLiteral("req")).toInt(), 1);
    EXPECT_EQ(rig.store->usageSummary(rig.clock.now()).todayRequests, 1);

    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject inlineData = QJsonDocument::fromJson(server.requests().at(0).body)
                                       .object()
                                       .value(QStringLiteral("contents"))[0]
                                       .toObject()
                                       .value(QStringLiteral("parts"))[0]
                                       .toObject()
                                       .value(QStringLiteral("inline_data"))
                                       .toObject();
    EXPECT_EQ(inlineData.value(QStringLiteral("mime_type")).toString(), QStringLiteral("audio/m4a"))
        << server.requests().at(0).body.left(300).toStdString();
    const QByteArray uploadedBytes
        = QByteArray::fromBase64(inlineData.value(QStringLiteral("data")).toString().toLatin1());
    // The M4A was encoded while the recording ran: nothing was encoded after the stop, and
    // the bytes are those of the whole recording.
    EXPECT_TRUE(rig.logLines().filter(QStringLiteral("m4a stream FAILED")).isEmpty())
        << rig.logLines().join('\n').toStdString();
    EXPECT_TRUE(rig.logLines().filter(QStringLiteral("audio encode failed")).isEmpty());
    ASSERT_FALSE(handedOver.isEmpty());
    EXPECT_EQ(
        uploadedBytes, M4AStreamEncoder(60 * M4AStreamEncoder::sampleRate).finish(handedOver));
    const QString uploaded = rig.dir.filePath(QStringLiteral("uploaded.m4a"));
    {
        QFile file(uploaded);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(uploadedBytes);
    }
    const ToolRun probe = runTool(QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name"), QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1:nokey=1"), uploaded});
    EXPECT_EQ(probe.exitCode, 0) << probe.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.standardOutput).trimmed(), QStringLiteral("aac"));
}

TEST_F(DictationEndToEnd, ALiveSessionPastesTheServicesFinalText)
{
    LiveServiceStandIn service;
    rig.liveClientFactory = LiveTranscribeClient::factory(
        [logger = rig.store->logger()](const QString& line) { logger->log(line); },
        service.origin());
    AppConfig config = AppConfig::defaults();
    config.model = QStringLiteral("gemini-3.5-transcribe-live");
    dictateSpeech(config);
    expectPasted();

    EXPECT_FALSE(service.audioChunks().isEmpty());
    EXPECT_TRUE(service.audioStreamEnded());
    const QList<HistoryRecord> history = rig.store->loadHistory(10);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).text, QStringLiteral("こんにちは"));
    EXPECT_EQ(history.at(0).mode, QStringLiteral("live"));
    const QStringList lines = rig.logLines();
    EXPECT_FALSE(lines.filter(QStringLiteral("live end (")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("done (")).isEmpty());
}

} // namespace
