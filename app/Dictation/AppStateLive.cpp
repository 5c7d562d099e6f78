// Live dictation: the session around a recording, its events, the fall back to the batch
// worker, and the completion that stores and pastes the live transcript.

#include "State/AppState.h"

#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/DictationStatusText.h"
#include "Dictation/Pasting.h"
#include "DictationStorage.h"
#include "Failures/FailureGuidance.h"
#include "Failures/OutcomeRecorder.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "Keys/APIKeys.h"
#include "History/History.h"
#include "Live/LiveTranscribeSetup.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

#include <chrono>

namespace vocapel {

namespace {

const QString liveMode = QStringLiteral("SMART");
constexpr std::chrono::nanoseconds finishTimeout{1'500'000'000};
const QString silentMessage
    = QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）");

QString characterCount(const QString& text)
{
    return LogNumbers::decimal(TextSupport::graphemeCount(text));
}

} // namespace

std::shared_ptr<LiveTranscribeClientProtocol> AppState::prepareLiveSessionIfNeeded(
    RecordingMode mode)
{
    const ModelSelection selection = ModelCatalog::selection(m_config.model, ModelUse::dictate);
    if (!mode.isDictate() || !selection.preset
        || selection.preset->kind != ModelKind::transcribeLive) {
        clearLiveSession();
        return nullptr;
    }
    QList<DictionaryEntry> dictionary;
    try {
        dictionary = m_store->loadDictionary();
    } catch (const std::exception& error) {
        // The session runs without the user's words rather than not at all.
        log(QStringLiteral("live dictionary unreadable: ") + ErrorDescription::of(error));
    }
    const QStringList vocabulary = LiveTranscribeSetup::vocabulary(dictionary);

    const QUuid session = QUuid::createUuid();
    liveSessionToken = session;
    liveConnectionTask.reset();
    activeLiveClient.reset();
    setLiveTranscript(LiveTranscript(QString(), QString(), std::nullopt, dictionary));
    liveFallbackActive = false;
    liveSessionStartedAt = now();
    liveSetupStartedAt = liveSessionStartedAt;
    liveFinalCount = 0;
    liveInterimCount = 0;
    liveGoAwayPending = false;
    log(QStringLiteral("live session start (vocab=") + LogNumbers::decimal(vocabulary.size())
        + QStringLiteral(")"));

    std::optional<QString> key;
    try {
        key = m_keys->keychain(ModelProvider::gemini)->value();
    } catch (const std::exception& error) {
        markLiveFallback(ErrorDescription::of(error));
        return nullptr;
    }
    if (!key || key->isEmpty()) {
        markLiveFallback(QStringLiteral("API key missing"));
        return nullptr;
    }
    std::shared_ptr<LiveTranscribeClientProtocol> client;
    try {
        client = m_liveClientFactory(*key);
    } catch (const std::exception& error) {
        markLiveFallback(ErrorDescription::of(error));
        return nullptr;
    }
    if (!client) {
        markLiveFallback(QStringLiteral("live client unavailable"));
        return nullptr;
    }
    activeLiveClient = client;
    auto task = std::make_shared<LiveConnectionTask>(session);
    liveConnectionTask = task;

    // Events come from the client's threads; each is handed to the main thread, where an
    // event of a session that is no longer the current one is dropped.
    const QPointer<QObject> context(this);
    LiveTranscribeClientProtocol::EventHandler onEvent
        = [context, state = this, session](const LiveTranscribeEvent& event) {
              // Runs only while the state exists.
              BackgroundJobs::post(context, [state, session, event] {
                  if (state->liveSessionToken == session)
                      state->handleLiveEvent(event);
              });
          };
    m_jobs.run(
        this, [client, vocabulary, onEvent] { client->start(vocabulary, liveMode, onEvent); },
        [this, task](JobOutcome<NoValue> outcome) {
            if (outcome.error() && liveSessionToken == task->session())
                markLiveFallback(ErrorDescription::of(outcome.error()));
            task->finish();
        });
    return client;
}

void AppState::handleLiveEvent(const LiveTranscribeEvent& event)
{
    if (!m_liveTranscript)
        return;
    const auto secondsSince = [this](const std::optional<double>& start) {
        return TextSupport::formatFixed(start ? now() - *start : 0, 2);
    };
    if (std::holds_alternative<LiveInterim>(event)) {
        ++liveInterimCount;
        applyLiveEvent(event);
    } else if (const auto* final = std::get_if<LiveFinal>(&event)) {
        ++liveFinalCount;
        log(QStringLiteral("live final #") + LogNumbers::decimal(liveFinalCount)
            + QStringLiteral(" (+") + secondsSince(liveSessionStartedAt) + QStringLiteral("s, ")
            + characterCount(final->text) + QStringLiteral(" chars)"));
        applyLiveEvent(event);
    } else if (const auto* error = std::get_if<LiveError>(&event)) {
        markLiveFallback(error->message);
    } else if (const auto* lost = std::get_if<LiveDisconnected>(&event)) {
        markLiveFallback(lost->reason);
    } else if (std::holds_alternative<LiveSetupComplete>(event)) {
        log(QStringLiteral("live setup complete (+") + secondsSince(liveSetupStartedAt)
            + QStringLiteral("s)"));
    } else if (std::holds_alternative<LiveGoAway>(event)) {
        log(QStringLiteral("live goAway received"));
        if (m_phase.is<AppPhase::Recording>())
            stopAndProcess();
        else
            liveGoAwayPending = true;
    }
}

void AppState::applyLiveEvent(const LiveTranscribeEvent& event)
{
    if (!m_liveTranscript)
        return;
    LiveTranscript transcript = *m_liveTranscript;
    transcript.apply(event);
    setLiveTranscript(transcript);
}

void AppState::markLiveFallback(const QString& reason)
{
    if (!m_liveTranscript || liveFallbackActive)
        return;
    liveFallbackActive = true;
    log(QStringLiteral("live interim updates: ") + LogNumbers::decimal(liveInterimCount));
    log(QStringLiteral("live fallback: ") + reason);
    LiveTranscript transcript = *m_liveTranscript;
    transcript.fallbackNote
        = QStringLiteral("⚠ リアルタイム接続が切れました。確定後に通常の方式で文字起こしします");
    setLiveTranscript(transcript);
    updateStatus(now());
}

void AppState::clearLiveSession()
{
    liveConnectionTask.reset();
    activeLiveClient.reset();
    liveSessionToken.reset();
    liveFallbackActive = false;
    liveSessionStartedAt.reset();
    liveSetupStartedAt.reset();
    liveGoAwayPending = false;
    if (m_liveTranscript)
        setLiveTranscript(std::nullopt);
}

void AppState::closeAndClearLiveSession()
{
    // The client's cancel returns at once; it also ends a start still under way.
    if (activeLiveClient)
        activeLiveClient->cancel();
    clearLiveSession();
}

void AppState::logSilentRecording(const QByteArray& audio, double duration)
{
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
    if (!samples)
        return;
    const AudioLevelMeasurement level = AudioLevelAnalyzer::measure(*samples);
    log(QStringLiteral("silent recording discarded (dur=") + TextSupport::formatFixed(duration, 1)
        + QStringLiteral("s peak=") + TextSupport::formatFixed(level.peak, 5)
        + QStringLiteral(" rms=") + TextSupport::formatFixed(level.rms, 5)
        + QStringLiteral(" floorDB=") + TextSupport::formatFixed(level.floorDB, 1)
        + QStringLiteral(" maxDB=") + TextSupport::formatFixed(level.maxDB, 1)
        + QStringLiteral(" activeFrames=") + LogNumbers::decimal(level.activeFrames)
        + QStringLiteral(")"));
}

void AppState::processLive(const QByteArray& audio, double duration)
{
    busy = true;
    const QUuid token = QUuid::createUuid();
    processingToken = token;
    const double startedAt = now();
    if (liveConnectionTask && !liveConnectionTask->isFinished()) {
        // The session is still being opened: go on once that has succeeded or failed.
        liveConnectionTask->whenFinished(
            [guard = QPointer<AppState>(this), token, audio, duration, startedAt] {
                if (guard)
                    guard->completeLive(token, audio, duration, startedAt);
            });
        return;
    }
    completeLive(token, audio, duration, startedAt);
}

void AppState::finishLiveCompletion(const QUuid& token)
{
    if (processingToken != token)
        return;
    processingToken.reset();
    busy = false;
}

void AppState::silenceCheckedFallback(const QByteArray& audio, double duration)
{
    processingToken.reset();
    busy = false;
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
    if (samples && AudioLevelAnalyzer::isSilent(*samples)) {
        logSilentRecording(audio, duration);
        m_sound->play(SoundEvent::error);
        setError(silentMessage, std::nullopt, std::nullopt, true);
        return;
    }
    process(audio, duration, RecordingMode::dictate(), true);
}

void AppState::completeLive(
    const QUuid& token, const QByteArray& audio, double duration, double startedAt)
{
    if (processingToken != token)
        return;
    if (liveFallbackActive || !activeLiveClient) {
        if (activeLiveClient)
            activeLiveClient->cancel();
        silenceCheckedFallback(audio, duration);
        return;
    }
    m_jobs.run(
        this, [client = activeLiveClient] { return client->finishAudio(finishTimeout); },
        // Queued after every event the client handed over before finishAudio returned, so
        // the last final is in the transcript when this runs.
        [this, token, audio, duration, startedAt](JobOutcome<LiveTranscribeMetrics> outcome) {
            if (outcome.error()) {
                if (processingToken != token)
                    return;
                markLiveFallback(ErrorDescription::of(outcome.error()));
                process(audio, duration, RecordingMode::dictate(), true);
                return;
            }
            finishLiveStream(token, audio, duration, startedAt, outcome.value());
        });
}

void AppState::finishLiveStream(const QUuid& token, const QByteArray& audio, double duration,
    double startedAt, const LiveTranscribeMetrics& metrics)
{
    if (processingToken != token)
        return;
    if (liveFallbackActive) {
        process(audio, duration, RecordingMode::dictate(), true);
        return;
    }
    const QString text = m_liveTranscript ? m_liveTranscript->assembledText() : QString();
    log(QStringLiteral("live interim updates: ") + LogNumbers::decimal(metrics.interimCount));
    log(QStringLiteral("live end (dur=") + TextSupport::formatFixed(duration, 1)
        + QStringLiteral("s finals=") + LogNumbers::decimal(metrics.finalCount)
        + QStringLiteral(" interims=") + LogNumbers::decimal(metrics.interimCount)
        + QStringLiteral(" wait=") + TextSupport::formatFixed(metrics.waitSeconds, 2)
        + QStringLiteral("s text=") + characterCount(text) + QStringLiteral(" chars)"));
    if (!text.isEmpty()) {
        storeLiveText(token, audio, text, duration, startedAt);
        return;
    }
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
    if (samples && AudioLevelAnalyzer::isSilent(*samples)) {
        logSilentRecording(audio, duration);
        m_sound->play(SoundEvent::error);
        setError(silentMessage, std::nullopt, std::nullopt, true);
        finishLiveCompletion(token);
        return;
    }
    keepEmptyLiveRecording(token, audio, duration);
}

void AppState::keepEmptyLiveRecording(const QUuid& token, const QByteArray& audio, double duration)
{
    const QString message = GeminiUserErrorMessage::noTranscript();
    const auto show = [this, token](const std::optional<QString>& failedRecordID) {
        OutcomeRecorder(*m_failures, *this, OutcomeRecorder::Options::live())
            .recordEmpty(failedRecordID);
        finishLiveCompletion(token);
    };
    if (m_config.audioRetention == QStringLiteral("none")) {
        show(std::nullopt);
        return;
    }
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(m_currentDate());
    record.dur = duration;
    record.mode = QStringLiteral("live");
    record.failed = true;
    record.error = message;
    m_historyFeature->beginHistoryWrite();
    m_jobs.run(
        this,
        [store = m_store, audio, record] {
            return DictationStorage::storeFailed(*store, audio, std::nullopt, record);
        },
        [this, show](JobOutcome<DictationStorage::Kept> outcome) {
            std::optional<QString> failedRecordID;
            m_historyFeature->finishHistoryWrite(
                outcome.succeeded(), outcome.succeeded() ? outcome.value().stored : std::nullopt);
            if (outcome.succeeded()) {
                failedRecordID = outcome.value().id;
            } else {
                log(QStringLiteral("recording retention FAILED (dictate): ")
                    + ErrorDescription::of(outcome.error()));
            }
            show(failedRecordID);
        });
}

void AppState::storeLiveText(const QUuid& token, const QByteArray& audio, const QString& text,
    double duration, double startedAt)
{
    const double finishedAt = now();
    const QDateTime date = m_currentDate();
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(date);
    record.dur = duration;
    record.elapsed = finishedAt - startedAt;
    record.text = text;
    record.mode = QStringLiteral("live");
    OutcomeRecorder(*m_failures, *this, OutcomeRecorder::Options::live())
        .recordSuccess(record.ts, date);
    const bool keep = m_config.audioRetention == QStringLiteral("all");
    // Keeping the WAV means encoding it in the store, so the writes run off the main thread.
    m_historyFeature->beginHistoryWrite();
    m_jobs.run(
        this,
        [store = m_store, logger = m_logger, wav = audio, keep, record, duration, date] {
            return DictationStorage::storeSuccess(*store, *logger, QStringLiteral("dictate"), wav,
                std::nullopt, keep, record, duration, date);
        },
        [this, token, text, finishedAt, startedAt](JobOutcome<DictationStorage::Outcome> stored) {
            const DictationStorage::Outcome& outcome = stored.value();
            // Published from what the job wrote and read: the paste below must find the
            // main thread free to hand over the clipboard, whatever the history's size.
            m_historyFeature->finishHistoryWrite(outcome.historyWritten, outcome.stored);
            if (outcome.usage)
                m_historyFeature->publishUsage(*outcome.usage);
            if (outcome.error) {
                if (processingToken == token) {
                    log(QStringLiteral("live completion FAILED: ")
                        + ErrorDescription::of(outcome.error));
                    // Without its history record the text would be lost: leave it on the
                    // clipboard.
                    if (!outcome.historyWritten)
                        m_paster->copy(text);
                    OutcomeRecorder(*m_failures, *this, OutcomeRecorder::Options::live())
                        .recordFailure(TranscriptionFailure::of(outcome.error), std::nullopt);
                }
                finishLiveCompletion(token);
                return;
            }
            m_paster->paste(text, !m_config.copyToClipboard,
                [guard = QPointer<AppState>(this), token, text, finishedAt, startedAt](
                    PasteResult result) {
                    if (!guard || guard->processingToken != token)
                        return;
                    AppState& state = *guard;
                    if (result == PasteResult::copiedOnly) {
                        state.log(
                            QStringLiteral("paste skipped: accessibility permission missing"));
                        state.setError(
                            QStringLiteral("許可が無いため貼り付けできません（コピー済み）"),
                            std::nullopt, std::nullopt, true);
                    } else {
                        state.m_sound->play(SoundEvent::done);
                        state.machine.phase = AppPhase::done(state.now() + 3);
                        state.clearLiveSession();
                        state.syncPhase();
                        state.setStatusText(
                            DictationStatusText::success(finishedAt - startedAt, text));
                    }
                    state.finishLiveCompletion(token);
                });
        });
}

} // namespace vocapel
