#include "Audio/RecorderError.h"
#include "Dictation/DictationSession.h"
#include "Hotkeys/Hotkeys.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::ElementsAre;

namespace {

constexpr int waitMs = 10000;

constexpr auto configWith = &AppStateRig::configWith;

// A dictation hotkey no parser accepts: the idle text shows it upper-cased.
AppConfig unparsableHotkey()
{
    return configWith([](AppConfig& c) { c.hotkey = QStringLiteral("a+b+hyper"); });
}

class AppStateRecording : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        return rig.makeQuiet(config);
    }
    AppState& state() { return rig.state(); }
    double now() const { return rig.clock.referenceSeconds(); }
    void advance(double seconds) { rig.clock.advance(seconds); }
    // A handed-over recording is still being encoded and sent on the pool; its job uses the
    // state, so the state must outlive it.
    void TearDown() override
    {
        if (rig.hasState())
            waitFor([&] { return state().jobs().activeCount() == 0; });
    }

    void press(RecordingMode mode = RecordingMode::dictate())
    {
        state().dictation().handleHotkeyPressed(mode, now());
    }
    static void waitFor(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(QTest::qWaitFor(condition, waitMs));
    }
    void waitForPhase(const std::function<bool(const AppPhase&)>& matches)
    {
        waitFor([&] { return matches(state().dictation().phase()); });
    }
    // Presses the hotkey and waits until the recorder runs.
    void startRecording(RecordingMode mode = RecordingMode::dictate())
    {
        press(mode);
        waitForPhase([](const AppPhase& phase) { return phase.is<AppPhase::Recording>(); });
    }
    // The second toggle press, after the debounce.
    void pressToStop(const RecordedAudio& recording, RecordingMode mode = RecordingMode::dictate())
    {
        rig.recorder->willReturn(recording);
        advance(0.6);
        press(mode);
    }
    void expectFlagsClear()
    {
        EXPECT_FALSE(state().dictation().busy());
        EXPECT_FALSE(state().dictation().isRecordingStartPending());
        EXPECT_FALSE(state().dictation().isRecordingStartCanceled());
    }

    AppStateRig rig;
};

// ---- Toggle style: start, status, stop and hand-over ----

struct StopCase {
    double duration;
    QString processingText;
    QString stoppedLine;
};

class AppStateRecordingStop : public AppStateRecording,
                              public ::testing::WithParamInterface<StopCase> { };

TEST_P(AppStateRecordingStop, TogglePressesRecordAndHandTheAudioOver)
{
    const StopCase& c = GetParam();
    make();
    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    const double pressedAt = now();
    startRecording();

    EXPECT_EQ(rig.newLogLines(),
        QStringList({QStringLiteral("hotkey fired (main)"),
            QStringLiteral("recording started (dictate)")}));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::recordStart));
    EXPECT_EQ(
        state().dictation().phase(), AppPhase::recording(RecordingMode::dictate(), pressedAt));
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("録音中 0s"));
    EXPECT_EQ(
        state().dictation().statusHint(), QStringLiteral("もう一度 Shift+Super+Space で確定"));
    EXPECT_EQ(rig.recorder->startedUIDs(), QStringList({QString()}));
    // Every recording's chunks go to its M4A encoder, with a live session or without.
    EXPECT_TRUE(rig.recorder->hadChunkCallback());
    expectFlagsClear();

    advance(3.4);
    state().tick(now());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("録音中 3s"));
    EXPECT_NEAR(state().dictation().recordingSeconds(), 3.4, 1e-6);

    pressToStop(AppStateRig::tone(c.duration));
    EXPECT_EQ(
        state().dictation().phase(), AppPhase::processing(RecordingMode::dictate(), c.duration));
    EXPECT_EQ(state().dictation().statusText(), c.processingText);
    EXPECT_EQ(state().dictation().statusHint(), std::nullopt);
    EXPECT_EQ(
        rig.newLogLines(), QStringList({QStringLiteral("hotkey fired (main)"), c.stoppedLine}));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::recordStart, SoundEvent::recordStop));
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_EQ(handedOver.at(0).at(0).toByteArray(), *AppStateRig::tone(c.duration).audio);
    EXPECT_DOUBLE_EQ(handedOver.at(0).at(1).toDouble(), c.duration);
    EXPECT_FALSE(handedOver.at(0).at(3).toBool());
    EXPECT_EQ(rig.recorder->stops(), 1);
    // Muted at the start (no start sound), unmuted at the stop.
    EXPECT_EQ(rig.muter->calls, QStringList({"read", "mute", "unmute"}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, AppStateRecordingStop,
    ::testing::Values(StopCase{2.5, "✨ 整えています… (2s の音声)", "recording stopped (2.5s)"},
        StopCase{1.25, "✨ 整えています… (1s の音声)", "recording stopped (1.2s)"},
        StopCase{2.6, "✨ 整えています… (3s の音声)", "recording stopped (2.6s)"},
        StopCase{12, "✨ 整えています… (12s の音声)", "recording stopped (12.0s)"}));

TEST_F(AppStateRecording, ARecordingShorterThanTheMinimumIsDiscarded)
{
    make(unparsableHotkey());
    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    startRecording();
    pressToStop(AppStateRig::tone(0.39));

    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[A+B+HYPER] で録音"));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::recordStart, SoundEvent::error));
    EXPECT_EQ(handedOver.size(), 0);
    EXPECT_FALSE(rig.newLogLines().contains(QStringLiteral("recording stopped (0.4s)")));
}

TEST_F(AppStateRecording, ASilentRecordingIsRefusedWithItsMeasurements)
{
    make();
    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    startRecording();
    rig.newLogLines();
    pressToStop(AppStateRig::silence(1.0));

    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Error>());
    EXPECT_EQ(state().dictation().statusText(),
        QStringLiteral("⚠ 音声が入っていませんでした（マイクに声が届いていません）"));
    EXPECT_EQ(state().dictation().lastWarningStatusText(), state().dictation().statusText());
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(1), QStringLiteral("recording stopped (1.0s)"));
    EXPECT_EQ(lines.at(2),
        QStringLiteral("silent recording discarded (dur=1.0s peak=0.00000 rms=0.00000 "
                       "floorDB=-100.0 maxDB=-100.0 activeFrames=0)"));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::recordStart, SoundEvent::error));
    EXPECT_EQ(handedOver.size(), 0);
}

TEST_F(AppStateRecording, LevelsReachTheMeterFromTheAudioThread)
{
    make();
    startRecording();
    std::thread audioThread([this] { rig.recorder->reportLevel(0.5f); });
    audioThread.join();
    waitFor([&] { return state().dictation().levelMeter().levels() == QList<float>{0.5f}; });
}

// ---- Hold style ----

struct HoldCase {
    QString recordStyle;
    bool releaseStops;
};

class AppStateRecordingHold : public AppStateRecording,
                              public ::testing::WithParamInterface<HoldCase> { };

TEST_P(AppStateRecordingHold, OnlyTheExactTextHoldStopsOnRelease)
{
    make(configWith([](AppConfig& c) { c.recordStyle = GetParam().recordStyle; }));
    startRecording();
    EXPECT_EQ(state().dictation().statusHint(),
        GetParam().releaseStops ? QStringLiteral("Shift+Super+Space を離すと確定")
                                : QStringLiteral("もう一度 Shift+Super+Space で確定"));
    rig.recorder->willReturn(AppStateRig::tone(1));
    state().dictation().handleHotkeyReleased(RecordingMode::dictate());
    EXPECT_EQ(state().dictation().phase().is<AppPhase::Processing>(), GetParam().releaseStops);
    EXPECT_EQ(rig.recorder->stops(), GetParam().releaseStops ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, AppStateRecordingHold,
    ::testing::Values(HoldCase{"hold", true}, HoldCase{"Hold", false}, HoldCase{"toggle", false},
        HoldCase{"push", false}));

TEST_F(AppStateRecording, AReleaseDuringTheStartStopsRightAfterItAndDiscards)
{
    make(configWith([](AppConfig& c) { c.recordStyle = QStringLiteral("hold"); }));
    rig.recorder->hold();
    press();
    waitFor([&] { return rig.recorder->startsEntered() == 1; });
    state().dictation().handleHotkeyReleased(RecordingMode::dictate());
    EXPECT_TRUE(state().dictation().busy());
    EXPECT_EQ(rig.recorder->stops(), 0);

    rig.recorder->willReturn(AppStateRig::tone(0.1));
    rig.recorder->release();
    waitFor([&] { return !state().dictation().isRecordingStartPending(); });
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::recordStart, SoundEvent::error));
    EXPECT_EQ(
        rig.newLogLines(), QStringList({"hotkey fired (main)", "recording started (dictate)"}));
    expectFlagsClear();
}

TEST_F(AppStateRecording, AGoAwayDuringTheStartStopsRightAfterIt)
{
    make();
    rig.recorder->hold();
    press();
    waitFor([&] { return rig.recorder->startsEntered() == 1; });
    // The live service asked to end the session while the recorder was starting.
    state().dictation().setLiveTranscript(LiveTranscript());
    state().dictation().handleLiveEvent(LiveGoAway{});
    ASSERT_TRUE(state().dictation().isLiveGoAwayPending());
    rig.recorder->willReturn(AppStateRig::tone(1));
    rig.recorder->release();
    waitFor([&] { return !state().dictation().isRecordingStartPending(); });
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_FALSE(state().dictation().isLiveGoAwayPending());
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Processing>());
}

// ---- Start failures ----

struct StartFailureCase {
    const char* name;
    std::function<std::exception_ptr()> error;
    QString description;
    QString status;
};

class AppStateRecordingStartFailure : public AppStateRecording,
                                      public ::testing::WithParamInterface<StartFailureCase> { };

TEST_P(AppStateRecordingStartFailure, ShowsTheReasonAndLeavesNothingPending)
{
    const StartFailureCase& c = GetParam();
    make();
    rig.recorder->failNextStart(c.error());
    press();
    waitForPhase([](const AppPhase& phase) { return phase.is<AppPhase::Error>(); });

    EXPECT_EQ(state().dictation().phase(), AppPhase::error(now() + 4));
    EXPECT_EQ(state().dictation().statusText(), c.status);
    EXPECT_EQ(state().dictation().statusHint(), std::nullopt);
    EXPECT_EQ(rig.newLogLines(),
        QStringList({"hotkey fired (main)", QStringLiteral("rec.start FAILED: ") + c.description}));
    EXPECT_TRUE(rig.sound->played.isEmpty());
    EXPECT_TRUE(rig.muter->calls.isEmpty());
    EXPECT_EQ(state().dictation().machine().activeHoldMode, std::nullopt);
    expectFlagsClear();

    // The next press starts afresh.
    advance(5);
    state().tick(now());
    startRecording();
}

const QString seventyCharacters = QString(70, QLatin1Char('x'));

INSTANTIATE_TEST_SUITE_P(Errors, AppStateRecordingStartFailure,
    ::testing::Values(
        StartFailureCase{"engine",
            [] { return std::make_exception_ptr(RecorderError::audioEngineException("-10868")); },
            RecorderError::audioEngineException("-10868").description(),
            RecorderError::audioEngineException("-10868").description()},
        StartFailureCase{"permission",
            [] { return std::make_exception_ptr(RecorderError::permissionDenied()); },
            RecorderError::permissionDenied().description(),
            "⚠ マイクを開けません: " + RecorderError::permissionDenied().description()},
        StartFailureCase{"format",
            [] { return std::make_exception_ptr(RecorderError::formatUnavailable()); },
            "マイクを開けません", "⚠ マイクを開けません: マイクを開けません"},
        StartFailureCase{"converter",
            [] { return std::make_exception_ptr(RecorderError::converterUnavailable()); },
            RecorderError::converterUnavailable().description(),
            "⚠ マイクを開けません: " + RecorderError::converterUnavailable().description()},
        StartFailureCase{"other",
            [] { return std::make_exception_ptr(std::runtime_error(std::string(70, 'x'))); },
            seventyCharacters, "⚠ マイクを開けません: " + seventyCharacters.left(60)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Cancels ----

TEST_F(AppStateRecording, ACancelDuringTheStartStopsTheRecorderOnceItHasStarted)
{
    make();
    rig.recorder->hold();
    press();
    waitFor([&] { return rig.recorder->startsEntered() == 1; });
    // What the fn-key chord does while a start is pending.
    state().dictation().cancelRecordingForFnChord();
    rig.recorder->release();
    waitFor([&] { return !state().dictation().isRecordingStartPending(); });

    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_TRUE(rig.sound->played.isEmpty());
    EXPECT_EQ(rig.newLogLines(), QStringList({"hotkey fired (main)"}));
    EXPECT_FALSE(rig.muter->muted);
    expectFlagsClear();
}

TEST_F(AppStateRecording, ACancelDuringTheSelectionCaptureStartsNothing)
{
    make();
    std::function<void(QString)> deliver;
    EXPECT_CALL(*rig.paster, captureSelection(_)).WillOnce([&](auto done) { deliver = done; });
    press(RecordingMode::edit());
    ASSERT_TRUE(deliver);
    EXPECT_TRUE(state().dictation().busy());
    state().dictation().cancelRecordingForFnChord();
    deliver(QStringLiteral("選択した文"));

    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    expectFlagsClear();
}

class AppStateRecordingCancel : public AppStateRecording,
                                public ::testing::WithParamInterface<bool> { };

TEST_P(AppStateRecordingCancel, ACancelDuringTheRecordingDropsTheAudio)
{
    const bool silently = GetParam();
    make(unparsableHotkey());
    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    startRecording();
    rig.newLogLines();
    rig.recorder->willReturn(AppStateRig::tone(2));
    state().dictation().cancel(silently);

    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_EQ(handedOver.size(), 0);
    EXPECT_FALSE(rig.muter->muted);
    EXPECT_EQ(rig.newLogLines(), QStringList({"recording canceled by user"}));
    const QString idleText = QStringLiteral("[A+B+HYPER] で録音");
    if (silently) {
        EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
        EXPECT_EQ(state().dictation().statusText(), idleText);
    } else {
        EXPECT_EQ(state().dictation().phase(), AppPhase::canceled(now() + 1.5));
        EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✕ 中止しました"));
        EXPECT_EQ(state().dictation().statusHint(), std::nullopt);
        advance(1.5);
        state().tick(now());
        EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
        EXPECT_EQ(state().dictation().statusText(), idleText);
    }
}

INSTANTIATE_TEST_SUITE_P(Silently, AppStateRecordingCancel, ::testing::Bool());

TEST_F(AppStateRecording, ACancelDuringProcessingMakesTheWorkerStale)
{
    make();
    startRecording();
    pressToStop(AppStateRig::tone(2));
    ASSERT_TRUE(state().dictation().phase().is<AppPhase::Processing>());
    // What the dictation worker holds while it runs.
    state().dictation().claimProcessing(QUuid::createUuid());
    rig.newLogLines();
    state().dictation().cancel(false);

    EXPECT_FALSE(state().dictation().isProcessing());
    EXPECT_FALSE(state().dictation().busy());
    EXPECT_EQ(state().dictation().phase(), AppPhase::canceled(now() + 1.5));
    EXPECT_EQ(rig.newLogLines(), QStringList({"processing cancel requested"}));
}

TEST_F(AppStateRecording, ACancelOutsideRecordingAndProcessingDoesNothing)
{
    make();
    state().dictation().enterPhase(AppPhase::done(now() + 3));
    const QString text = state().dictation().statusText();
    state().dictation().cancel(false);
    state().dictation().cancel(true);
    EXPECT_EQ(state().dictation().phase(), AppPhase::done(now() + 3));
    EXPECT_EQ(state().dictation().statusText(), text);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
}

TEST_F(AppStateRecording, AFileTranscriptionDropsTheRunningRecording)
{
    make(unparsableHotkey());
    state().dictation().discardRecordingForFileTranscription();
    EXPECT_TRUE(rig.newLogLines().isEmpty());

    startRecording();
    rig.newLogLines();
    state().dictation().discardRecordingForFileTranscription();
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_FALSE(rig.muter->muted);
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[A+B+HYPER] で録音"));
    EXPECT_EQ(rig.newLogLines(), QStringList({"recording discarded for file transcription"}));
    expectFlagsClear();
}

// ---- Output mute ----

struct MuteCase {
    const char* name;
    double startSound;
    bool userMuted;
    // Lower and upper bound of when the mute comes, in seconds after the start.
    double earliest;
    double latest;
};

class AppStateRecordingMute : public AppStateRecording,
                              public ::testing::WithParamInterface<MuteCase> { };

TEST_P(AppStateRecordingMute, MutesAfterTheStartSoundAndRestoresAtTheStop)
{
    const MuteCase& c = GetParam();
    rig.muter->muted = c.userMuted;
    rig.sound->lengths[SoundEvent::recordStart] = c.startSound;
    make();
    QElapsedTimer sinceStart;
    startRecording();
    sinceStart.start();

    if (c.userMuted) {
        waitFor([&] { return rig.muter->calls.contains(QStringLiteral("read")); });
        EXPECT_FALSE(state().dictation().isOutputMutedForRecording());
    } else {
        if (c.startSound > 0)
            EXPECT_FALSE(rig.muter->muted) << "muted before the start sound ended";
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.muter->muted; }, int(c.latest * 1000)));
        EXPECT_GE(sinceStart.elapsed(), qint64(c.earliest * 1000) - 50);
    }

    pressToStop(AppStateRig::tone(1));
    EXPECT_EQ(rig.muter->muted, c.userMuted);
    EXPECT_EQ(rig.muter->calls.contains(QStringLiteral("unmute")), !c.userMuted);
    EXPECT_FALSE(state().dictation().isOutputMutedForRecording());
}

INSTANTIATE_TEST_SUITE_P(StartSounds, AppStateRecordingMute,
    ::testing::Values(MuteCase{"noSound", 0, false, 0, 5}, MuteCase{"short", 0.8, false, 0.8, 5},
        MuteCase{"long", 3, false, 1.5, 2.9}, MuteCase{"userMuted", 0.8, true, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateRecording, AStopBeforeTheDelayLeavesTheOutputAlone)
{
    rig.sound->lengths[SoundEvent::recordStart] = 0.8;
    make();
    startRecording();
    ASSERT_TRUE(state().dictation().isRecordingMuteScheduled());
    pressToStop(AppStateRig::tone(1));
    // The pending mute finds its token gone.
    EXPECT_FALSE(state().dictation().isRecordingMuteScheduled());
    EXPECT_FALSE(rig.muter->muted);
    EXPECT_TRUE(rig.muter->calls.isEmpty());
}

TEST_F(AppStateRecording, NoMuteWhenTheSettingIsOff)
{
    make(configWith([](AppConfig& c) { c.muteWhileRecording = false; }));
    startRecording();
    pressToStop(AppStateRig::tone(1));
    EXPECT_TRUE(rig.muter->calls.isEmpty());
}

TEST_F(AppStateRecording, MuteFailuresAreLoggedAndTheRestoreIsRetried)
{
    make();
    rig.muter->failReads = true;
    startRecording();
    EXPECT_TRUE(rig.newLogLines().contains(QStringLiteral("output mute FAILED: read refused")));
    EXPECT_FALSE(state().dictation().isOutputMutedForRecording());
    pressToStop(AppStateRig::tone(1));

    // The hand-over leaves it processing; a silent cancel makes room for the next take.
    state().dictation().cancel(true);
    rig.muter->failReads = false;
    advance(1);
    startRecording();
    ASSERT_TRUE(rig.muter->muted);
    rig.muter->failWrites = true;
    pressToStop(AppStateRig::tone(1));
    EXPECT_TRUE(
        rig.newLogLines().contains(QStringLiteral("output mute restore FAILED: write refused")));
    EXPECT_TRUE(state().dictation().isOutputMutedForRecording());

    rig.muter->failWrites = false;
    state().dictation().restoreRecordingMuteIfNeeded();
    EXPECT_FALSE(rig.muter->muted);
    EXPECT_FALSE(state().dictation().isOutputMutedForRecording());
}

// ---- Maximum length ----

struct LimitCase {
    qint64 maxSeconds;
    bool live;
    double tickAfter;
    bool stops;
};

class AppStateRecordingLimit : public AppStateRecording,
                               public ::testing::WithParamInterface<LimitCase> { };

TEST_P(AppStateRecordingLimit, StopsAfterTheLongestRecording)
{
    const LimitCase& c = GetParam();
    make(configWith([&](AppConfig& config) { config.maxSeconds = c.maxSeconds; }));
    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    startRecording();
    if (c.live)
        state().dictation().setLiveTranscript(LiveTranscript());
    rig.recorder->willReturn(AppStateRig::tone(2));
    advance(c.tickAfter);
    state().tick(now());
    EXPECT_EQ(rig.recorder->stops(), c.stops ? 1 : 0);
    EXPECT_EQ(state().dictation().phase().is<AppPhase::Processing>(), c.stops);
    if (c.stops) {
        ASSERT_EQ(handedOver.size(), 1);
        EXPECT_EQ(handedOver.at(0).at(3).toBool(), c.live);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, AppStateRecordingLimit,
    ::testing::Values(LimitCase{900, true, 540.05, true}, LimitCase{900, true, 539.9, false},
        LimitCase{900, false, 540.05, false}, LimitCase{900, false, 900.05, true},
        LimitCase{180, false, 180.0, false}, LimitCase{300, true, 300.05, true}));

// ---- The gate before a start ----

TEST_F(AppStateRecording, APressDuringAHotkeyCaptureDoesNothing)
{
    make();
    const QString text = state().dictation().statusText();
    state().hotkeys().beginHotkeyCapture(
        HotkeyCaptureTarget::dictate(), QStringLiteral("shift+cmd+space"));
    rig.newLogLines();
    press();
    press(RecordingMode::edit());
    QCoreApplication::processEvents();
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().statusText(), text);
    EXPECT_TRUE(rig.sound->played.isEmpty());
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    expectFlagsClear();
}

struct MissingKeyCase {
    std::optional<QString> gemini;
    std::optional<QString> openAI;
    QString model;
    std::optional<QString> status;
};

class AppStateRecordingKeys : public AppStateRecording,
                              public ::testing::WithParamInterface<MissingKeyCase> { };

TEST_P(AppStateRecordingKeys, AMissingKeyRefusesTheStart)
{
    const MissingKeyCase& c = GetParam();
    rig.geminiKey = c.gemini;
    rig.openAIKey = c.openAI;
    make(configWith([&](AppConfig& config) { config.model = c.model; }));
    press();
    if (!c.status) {
        waitForPhase([](const AppPhase& phase) { return phase.is<AppPhase::Recording>(); });
        return;
    }
    EXPECT_EQ(state().dictation().phase(), AppPhase::error(now() + 4));
    EXPECT_EQ(state().dictation().statusText(), *c.status);
    EXPECT_EQ(rig.newLogLines(), QStringList({"recording blocked: API key missing"}));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::error));
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    expectFlagsClear();
}

const QString geminiBlocked
    = QStringLiteral("⚠ APIキーが未設定です（設定ページで入力してください）");
const QString openAIBlocked
    = QStringLiteral("⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）");

INSTANTIATE_TEST_SUITE_P(Keys, AppStateRecordingKeys,
    ::testing::Values(MissingKeyCase{std::nullopt, std::nullopt, "default", openAIBlocked},
        MissingKeyCase{std::nullopt, std::nullopt, "gemini-3.6-flash", geminiBlocked},
        MissingKeyCase{"  \n", std::nullopt, "gemini-3.6-flash", geminiBlocked},
        MissingKeyCase{"AIza", std::nullopt, "gpt-6-luna", openAIBlocked},
        MissingKeyCase{std::nullopt, "sk-1", "gemini-3.6-flash", geminiBlocked},
        MissingKeyCase{std::nullopt, "sk-1", "default", std::nullopt},
        MissingKeyCase{"AIza", std::nullopt, "default", std::nullopt}));

// ---- Edit recordings ----

TEST_F(AppStateRecording, AnEditRecordsAfterTheSelectionWasCaptured)
{
    make();
    EXPECT_CALL(*rig.paster, captureSelection(_)).WillOnce([](auto done) {
        QTimer::singleShot(0, [done] { done(QStringLiteral("  選択した文  ")); });
    });
    startRecording(RecordingMode::edit());
    EXPECT_EQ(state().dictation().editTarget(), QStringLiteral("  選択した文  "));
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("編集指示を録音中 0s"));
    EXPECT_EQ(state().dictation().statusHint(), QStringLiteral("もう一度 Alt+Shift+Space で実行"));
    EXPECT_EQ(rig.newLogLines(),
        QStringList(
            {"hotkey fired (edit)", "edit target captured: 9 chars", "recording started (edit)"}));

    QSignalSpy handedOver(&state().dictation(), &DictationSession::recordingHandedOver);
    pressToStop(AppStateRig::tone(2), RecordingMode::edit());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✨ 編集しています… (2s の音声)"));
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_EQ(handedOver.at(0).at(2).value<RecordingMode>(), RecordingMode::edit());
}

TEST_F(AppStateRecording, AnEditWithoutSelectionShowsWhatToDo)
{
    make();
    EXPECT_CALL(*rig.paster, captureSelection(_)).WillOnce([](auto done) {
        QTimer::singleShot(0, [done] { done(QStringLiteral(" \n\u3000")); });
    });
    press(RecordingMode::edit());
    waitForPhase([](const AppPhase& phase) { return phase.is<AppPhase::Error>(); });
    EXPECT_EQ(state().dictation().statusText(),
        QStringLiteral("⚠ 先に編集したい文字を選択してから押してください"));
    EXPECT_EQ(state().dictation().phase(), AppPhase::error(now() + 4));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::error));
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    expectFlagsClear();
}

TEST_F(AppStateRecording, CustomSlotsLogTheirNameAndRecord)
{
    make();
    startRecording(RecordingMode::custom(2));
    EXPECT_EQ(
        rig.newLogLines(), QStringList({"hotkey fired (custom3)", "recording started (custom3)"}));
    EXPECT_EQ(state().dictation().statusHint(), QStringLiteral("✓ で確定"));
}

// ---- Input device ----

struct DeviceCase {
    const char* name;
    QString configured;
    bool listingFails;
    QString expectedUID;
    QStringList expectedLines;
};

class AppStateRecordingDevice : public AppStateRecording,
                                public ::testing::WithParamInterface<DeviceCase> { };

TEST_P(AppStateRecordingDevice, RecordsFromTheConfiguredMicrophoneOrTheDefault)
{
    const DeviceCase& c = GetParam();
    rig.devices = {AudioInputDevice{1, QStringLiteral("usb"), QStringLiteral("USB マイク")}};
    make(configWith([&](AppConfig& config) { config.inputDevice = c.configured; }));
    rig.devicesFail = c.listingFails;
    startRecording();
    EXPECT_EQ(rig.recorder->startedUIDs(), QStringList({c.expectedUID}));
    QStringList expected{QStringLiteral("hotkey fired (main)")};
    expected += c.expectedLines;
    expected.append(QStringLiteral("recording started (dictate)"));
    EXPECT_EQ(rig.newLogLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Devices, AppStateRecordingDevice,
    ::testing::Values(DeviceCase{"configured", "usb", false, "usb", {}},
        DeviceCase{"systemDefault", "", false, "", {}},
        DeviceCase{"unplugged", "bluetooth", false, "",
            {"configured input device unavailable; using system default"}},
        DeviceCase{"listingFails", "usb", true, "",
            {"input device lookup FAILED; using system default: "
             "オーディオデバイス一覧の取得に失敗しました (OSStatus -1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Quit ----

TEST_F(AppStateRecording, DestroyingTheStateDoesNotWaitForABlockedStart)
{
    make();
    rig.recorder->hold();
    press();
    waitFor([&] { return rig.recorder->startsEntered() == 1; });
    rig.destroy();
    rig.recorder->release();
    waitFor([&] { return rig.recorder->running(); });
    // Its outcome finds the state gone.
    QCoreApplication::processEvents();
}

} // namespace
