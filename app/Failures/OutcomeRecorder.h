#pragma once

#include "Dictation/TranscriptionOutcome.h"
#include "Providers/ModelCatalog.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vocapel {

class AppState;
class FailureGuidance;

// Applies what the outcome of an AI request does, through the operations of the failure
// guidance (the Gemini outcome history, the per-recording failure tracker, the recent-error
// card, the billing escalation and the failure panel) and then of the state (the error sound
// and the status line). A road calls it around its own storage steps: `countRequest` as soon as
// the answer is in, the others once its records are written. What differs between the
// roads is named in `Options`. Main thread only; it holds nothing beyond one call.
class OutcomeRecorder {
public:
    struct Options {
        enum class Panel {
            // Never opened (a live session).
            never,
            // Opened for every failure the recent-error card can name.
            always,
            // Opened only when the billing escalation gives a reason.
            onEscalation,
        };

        // The request went to Gemini. Only a Gemini request counts in the outcome history
        // and the failure tracker, fills the recent-error card, escalates and opens the
        // panel; the failure of an OpenAI request clears the card.
        bool gemini = true;
        // A batch request, counted in the outcome history; a live session is none.
        bool countsOutcome = true;
        // Failures and empty answers count in the failure tracker: under
        // `trackedRecordID` when set, else under the record kept for another try.
        bool tracksFailures = true;
        std::optional<QString> trackedRecordID;
        // The outcome changes the recent-error card at all.
        bool updatesRecentError = true;
        // An empty answer clears the card too.
        bool emptyClearsRecentError = false;
        Panel panel = Panel::always;
        // A panel already shown takes over a failure that opens none: the new content for
        // a failure with a kind, else the new cause.
        bool refreshesShownPanel = false;
        // The error sound and the status line report the failure.
        bool showsStatus = true;
        // Without a kept record, the status line carries a rate limit's quota hint.
        bool quotaHint = false;

        // A recording's batch request (dictation, edit, custom slot, live fallback).
        static Options dictation(ModelProvider provider);
        // A live session's own transcript: no request to count, no card, no panel.
        static Options live();
        // A kept recording sent again. `reopenPanel`: a failure with a kind opens the panel
        // even without an escalation; `showsStatus`: the status line may be taken.
        static Options retranscription(
            ModelProvider provider, const QString& recordID, bool reopenPanel, bool showsStatus);
        // A file of the file transcription page, which shows its failures itself.
        static Options file(ModelProvider provider);
    };

    // `state`: the error sound, the status line, the configuration and the clock.
    OutcomeRecorder(FailureGuidance& failures, AppState& state, Options options);

    // The request in the Gemini outcome history: a text as a success, an empty answer as a
    // missing transcript, a failure as its error.
    void countRequest(const TranscriptionOutcome& outcome) const;
    // A stored success: `date` becomes the success date of `recordID` in the failure
    // tracker, and the recent-error card is cleared.
    void recordSuccess(const QString& recordID, const QDateTime& date) const;
    // Nothing was left of the answer. `failedRecordID`: the record the road kept for
    // another try, if any.
    void recordEmpty(const std::optional<QString>& failedRecordID) const;
    // A failure of the request or of the road's storage.
    void recordFailure(
        const TranscriptionFailure& failure, const std::optional<QString>& failedRecordID) const;

private:
    void countFailure(const std::optional<QString>& failedRecordID) const;
    // The shown panel's cause becomes `message`; its provider message goes.
    void replaceShownCause(const QString& message) const;
    // The error sound and the status line; a kept record offers the retry for 8 s.
    void showStatus(const QString& message, const std::optional<QString>& quotaHint,
        const std::optional<QString>& failedRecordID) const;

    FailureGuidance& m_failures;
    AppState& m_state;
    Options m_options;
};

} // namespace vocapel
