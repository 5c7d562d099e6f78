#pragma once

#include "State/Published.h"

#include "Dictation/Pasting.h"
#include "Dictation/RetranscriptionDelivery.h"
#include "History/HistoryRecord.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vocapel {

class AppLogger;
class AppState;
class DataStore;
class GeminiClientProtocol;
class KeychainStoreProtocol;
class OpenAIClientProtocol;
class OutcomeRecorder;
class SoundPlaying;
struct TranscriptionFailure;
struct TranscriptionOutcome;

// Transcribing a kept recording again: the start checks, the request on the pool, storing
// the new text, delivery by copy or paste, and the failure handling. One at a time. Main
// thread only.
class Retranscription final : public QObject {
    Q_OBJECT

public:
    // `state`: the dictation session (its claim, phase and status line), the configuration,
    // the keys and models, the history, the failure guidance; its jobs run the request and
    // its clocks time it.
    Retranscription(AppState& state, std::shared_ptr<DataStore> store,
        std::shared_ptr<GeminiClientProtocol> gemini, std::shared_ptr<OpenAIClientProtocol> openAI,
        std::shared_ptr<KeychainStoreProtocol> geminiKeychain,
        std::shared_ptr<KeychainStoreProtocol> openAIKeychain, std::shared_ptr<Pasting> paster,
        std::shared_ptr<SoundPlaying> sound, std::shared_ptr<AppLogger> logger,
        QObject* parent = nullptr);

    // Transcribes the kept recording of the history record `recordID` again; nothing when
    // there is no such record.
    void retryFailedTranscription(const QString& recordID, RetranscriptionDelivery delivery,
        bool reopenFailureDialogOnFailure);
    // Whether a retranscription of `record` may start now.
    bool canRetranscribe(const HistoryRecord& record) const;
    // Checks, prepares and starts the retranscription of `record`; nothing when it may not
    // start.
    void performRetranscription(const HistoryRecord& record, RetranscriptionDelivery delivery,
        bool reopenFailureDialogOnFailure);
    // The model a retranscription of `record` uses.
    QString retranscriptionModel(const HistoryRecord& record) const;

    // The time stamp of the record being transcribed again; none while none is.
    VOCAPEL_PUBLISHED(
        std::optional<QString>, retranscribingHistoryTimestamp, setRetranscribingHistoryTimestamp);

signals:
    // A kept recording was asked to be transcribed again.
    void retranscriptionRequested(const QString& recordID, RetranscriptionDelivery delivery,
        bool reopenFailureDialogOnFailure);

private:
    // What one retranscription captured when it started (Retranscription.cpp).
    struct RetranscriptionRun;
    using RetranscriptionRunPtr = std::shared_ptr<const RetranscriptionRun>;

    void log(const QString& line) const;
    bool isCurrentRetranscription(const RetranscriptionRun& run) const;
    // A dictation is starting or recording: a copy retranscription must not touch its
    // phase, its output mute or its live session.
    bool isDictationRecording() const;
    bool showsRetranscriptionOutcome(const RetranscriptionRun& run) const;
    void requestRetranscription(RetranscriptionRunPtr run);
    // The failure bookkeeping of the run, as the state stands now.
    OutcomeRecorder retranscriptionOutcomes(const RetranscriptionRun& run);
    void finishRetranscription(RetranscriptionRunPtr run, const TranscriptionOutcome& outcome);
    void completeRetranscription(const RetranscriptionRun& run, const QString& text,
        bool usedFallback, double finishedAt, std::optional<PasteResult> pasted);
    void failRetranscription(const RetranscriptionRun& run, const TranscriptionFailure& failure);
    void failEmptyRetranscription(
        const RetranscriptionRun& run, const TranscriptionOutcome& outcome);
    // Stores `message` as the record's error and reloads the history; the record's id when
    // its recording is still there for another try.
    std::optional<QString> storeRetranscriptionFailure(
        const RetranscriptionRun& run, const QString& message);
    void endRetranscription(const RetranscriptionRun& run);

    // The dictation session, the configuration, the keys and models, the history, the
    // failure guidance, the clocks and the jobs.
    AppState& m_state;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<GeminiClientProtocol> m_gemini;
    std::shared_ptr<OpenAIClientProtocol> m_openAI;
    std::shared_ptr<KeychainStoreProtocol> m_geminiKeychain;
    std::shared_ptr<KeychainStoreProtocol> m_openAIKeychain;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<SoundPlaying> m_sound;
    std::shared_ptr<AppLogger> m_logger;
};

} // namespace vocapel
