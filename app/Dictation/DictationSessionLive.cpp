// Live dictation: the session around a recording, its events, the fall back to the batch
// worker, and the completion that stores and pastes the live transcript.

#include "DictationSession.h"

#include "State/AppState.h"

#include "Audio/AudioLevelAnalyzer.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "Keys/APIKeys.h"
#include "Live/LiveClientMaking.h"
#include "Live/LiveTranscribeSetup.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

#include <chrono>

namespace vocapel {

namespace {

const QString liveMode = QStringLiteral("SMART");

} // namespace

std::shared_ptr<LiveTranscribeClientProtocol> DictationSession::prepareLiveSessionIfNeeded(
    RecordingMode mode)
{
    const ModelSelection selection
        = ModelCatalog::selection(m_state.config().model, ModelUse::dictate);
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
    m_liveSessionToken = session;
    m_liveConnectionTask.reset();
    m_activeLiveClient.reset();
    setLiveTranscript(LiveTranscript(QString(), QString(), std::nullopt, dictionary));
    m_liveFallbackActive = false;
    m_liveSessionStartedAt = now();
    m_liveSetupStartedAt = m_liveSessionStartedAt;
    m_liveFinalCount = 0;
    m_liveInterimCount = 0;
    m_liveGoAwayPending = false;
    log(QStringLiteral("live session start (vocab=") + LogNumbers::decimal(vocabulary.size())
        + QStringLiteral(")"));

    std::optional<QString> key;
    try {
        key = m_state.keys().keychain(ModelProvider::gemini)->value();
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
        client = m_liveClients->makeClient(*key);
    } catch (const std::exception& error) {
        markLiveFallback(ErrorDescription::of(error));
        return nullptr;
    }
    if (!client) {
        markLiveFallback(QStringLiteral("live client unavailable"));
        return nullptr;
    }
    m_activeLiveClient = client;
    auto task = std::make_shared<LiveConnectionTask>(session);
    m_liveConnectionTask = task;

    // Events come from the client's threads; each is handed to the main thread, where an
    // event of a session that is no longer the current one is dropped.
    const QPointer<QObject> context(this);
    LiveTranscribeClientProtocol::EventHandler onEvent
        = [context, self = this, session](const LiveTranscribeEvent& event) {
              // Runs only while the session exists.
              BackgroundJobs::post(context, [self, session, event] {
                  if (self->m_liveSessionToken == session)
                      self->handleLiveEvent(event);
              });
          };
    m_jobs.run(
        this, [client, vocabulary, onEvent] { client->start(vocabulary, liveMode, onEvent); },
        [this, task](JobOutcome<NoValue> outcome) {
            if (outcome.error() && m_liveSessionToken == task->session())
                markLiveFallback(ErrorDescription::of(outcome.error()));
            task->finish();
        });
    return client;
}

void DictationSession::handleLiveEvent(const LiveTranscribeEvent& event)
{
    if (!m_liveTranscript)
        return;
    const auto secondsSince = [this](const std::optional<double>& start) {
        return TextSupport::formatFixed(start ? now() - *start : 0, 2);
    };
    if (std::holds_alternative<LiveInterim>(event)) {
        ++m_liveInterimCount;
        applyLiveEvent(event);
    } else if (const auto* final = std::get_if<LiveFinal>(&event)) {
        ++m_liveFinalCount;
        log(QStringLiteral("live final #") + LogNumbers::decimal(m_liveFinalCount)
            + QStringLiteral(" (+") + secondsSince(m_liveSessionStartedAt) + QStringLiteral("s, ")
            + LogNumbers::graphemes(final->text) + QStringLiteral(" chars)"));
        applyLiveEvent(event);
    } else if (const auto* error = std::get_if<LiveError>(&event)) {
        markLiveFallback(error->message);
    } else if (const auto* lost = std::get_if<LiveDisconnected>(&event)) {
        markLiveFallback(lost->reason);
    } else if (std::holds_alternative<LiveSetupComplete>(event)) {
        log(QStringLiteral("live setup complete (+") + secondsSince(m_liveSetupStartedAt)
            + QStringLiteral("s)"));
    } else if (std::holds_alternative<LiveGoAway>(event)) {
        log(QStringLiteral("live goAway received"));
        if (m_phase.is<AppPhase::Recording>())
            stopAndProcess();
        else
            m_liveGoAwayPending = true;
    }
}

void DictationSession::applyLiveEvent(const LiveTranscribeEvent& event)
{
    if (!m_liveTranscript)
        return;
    LiveTranscript transcript = *m_liveTranscript;
    transcript.apply(event);
    setLiveTranscript(transcript);
}

void DictationSession::markLiveFallback(const QString& reason)
{
    if (!m_liveTranscript || m_liveFallbackActive)
        return;
    m_liveFallbackActive = true;
    log(QStringLiteral("live interim updates: ") + LogNumbers::decimal(m_liveInterimCount));
    log(QStringLiteral("live fallback: ") + reason);
    LiveTranscript transcript = *m_liveTranscript;
    transcript.fallbackNote
        = QStringLiteral("⚠ リアルタイム接続が切れました。確定後に通常の方式で文字起こしします");
    setLiveTranscript(transcript);
    updateStatus(now());
}

void DictationSession::clearLiveSession()
{
    m_liveConnectionTask.reset();
    m_activeLiveClient.reset();
    m_liveSessionToken.reset();
    m_liveFallbackActive = false;
    m_liveSessionStartedAt.reset();
    m_liveSetupStartedAt.reset();
    m_liveGoAwayPending = false;
    if (m_liveTranscript)
        setLiveTranscript(std::nullopt);
}

void DictationSession::closeAndClearLiveSession()
{
    // The client's cancel returns at once; it also ends a start still under way.
    if (m_activeLiveClient)
        m_activeLiveClient->cancel();
    clearLiveSession();
}

void DictationSession::logSilentRecording(const QByteArray& audio, double duration)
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

} // namespace vocapel
