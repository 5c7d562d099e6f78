#pragma once

#include "Dictation/RecordingMode.h"
#include "Dictation/TranscriptionOutcome.h"
#include "DictationStorage.h"
#include "Failures/OutcomeRecorder.h"
#include "History/DictionaryEntry.h"
#include "Providers/Gemini/GeminiGenerateContext.h"
#include "Providers/ModelCatalog.h"
#include "Settings/DictateStyle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class AppState;
class DictationSession;
class GeminiClientProtocol;
class KeychainStoreProtocol;
class M4AStreamEncoder;
class OpenAIClientProtocol;

// One transcription of a finished recording: upload, request, storage, paste and status.
// The blocking steps (M4A encoding, key read, AI request, file writes) run on the state's
// pool; every other step runs on the main thread, where the job's token decides whether
// it may still act, and hands what came out to the session. Each step holds the job alive until the
// next one takes over. A pool step never reaches the session or the state, which a quit may destroy
// while the step runs: it holds the services it uses itself, and lets go of them when it ends.
class DictationJob : public std::enable_shared_from_this<DictationJob> {
public:
    // Fixed when the job starts.
    struct Values {
        QByteArray audio;
        double duration = 0;
        RecordingMode mode;
        bool forceLiveFallback = false;
        // The recording's M4A encoded while it ran; none means encoding after the stop.
        std::shared_ptr<M4AStreamEncoder> stream;
        QUuid token;
        QString editTarget;
        DictateStyle style = DictateStyle::formal;
        std::optional<QString> historyMode;
        QString model;
        ModelUse use = ModelUse::dictate;
        ModelProvider provider = ModelProvider::gemini;
        double startedAt = 0;
    };

    // `session`: the claim the job holds and the bar it ends; `state`: the configuration,
    // the clocks and the features whose records it writes.
    DictationJob(DictationSession& session, AppState& state, Values values);
    // Starts the first background step and returns at once.
    void run();

    // "mem: footprint=… peak=… malloc=…", or "mem: unavailable" without a sample.
    static QString memoryLine();

private:
    // What the request sends, fixed before the first attempt.
    struct Upload {
        std::optional<QByteArray> m4a;
        QList<DictionaryEntry> dictionary;
        QString prompt;
        QByteArray body;
        QString mimeType;
    };
    struct Answer {
        QString text;
        // The OpenAI formatting step failed and the transcript stands in for the text.
        bool formatFallback = false;
    };
    struct Prepared {
        Upload upload;
        TranscriptionOutcome outcome;
    };
    // What a request uses: the key stores and the clients.
    struct RequestServices {
        std::shared_ptr<KeychainStoreProtocol> geminiKeychain;
        std::shared_ptr<KeychainStoreProtocol> openAIKeychain;
        std::shared_ptr<GeminiClientProtocol> gemini;
        std::shared_ptr<OpenAIClientProtocol> openAI;
    };
    RequestServices requestServices() const;
    bool isCurrent() const;
    // Every exit: a current job hands the state back.
    void finish();
    void log(const QString& line) const;
    GeminiGenerateContext freshContext() const;
    // The failure bookkeeping of this job's provider.
    OutcomeRecorder outcomes() const;

    // Runs on a pool thread: key read and one request, with the given services only.
    static TranscriptionOutcome attempt(const std::shared_ptr<DictationJob>& job,
        const Upload& upload, const GeminiGenerateContext& context,
        const RequestServices& services);
    void requestFinished(const TranscriptionOutcome& outcome, bool mayRetry);
    void retryAfterBlock();
    void handleAnswer(const TranscriptionOutcome& outcome);
    void handleEmptyText(const TranscriptionOutcome& outcome);
    void succeed(const TranscriptionOutcome& outcome, double finishedAt);
    void afterStorage(
        const Answer& answer, double finishedAt, const DictationStorage::Outcome& stored);
    void afterPaste(const Answer& answer, double finishedAt, bool pasted);
    void handleFailure(const TranscriptionFailure& failure);
    void handleStorageFailure(
        const std::exception_ptr& error, const QString& text, bool historyWritten);
    // Keeps the recording as a failed history record when the mode and the retention allow,
    // then continues with the record's id (none when nothing was kept).
    void keepFailedRecordingIfAllowed(
        const QString& message, std::function<void(std::optional<QString>)> then);

    DictationSession& m_session;
    AppState& m_state;
    Values m_values;
    QString m_logName;
    Upload m_upload;
};

} // namespace vocapel
