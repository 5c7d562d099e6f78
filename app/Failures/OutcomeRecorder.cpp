#include "OutcomeRecorder.h"

#include "Dictation/DictationSession.h"
#include "State/AppState.h"

#include "Audio/SoundPlaying.h"
#include "Dictation/DictationStatusText.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/WithException.h"
#include "Guidance/FailureDialogContent.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiQuotaPresentation.h"
#include "Providers/GeminiUserErrorMessage.h"

namespace vocapel {

OutcomeRecorder::Options OutcomeRecorder::Options::dictation(ModelProvider provider)
{
    Options options;
    options.gemini = provider == ModelProvider::gemini;
    options.quotaHint = true;
    return options;
}

OutcomeRecorder::Options OutcomeRecorder::Options::live()
{
    Options options;
    options.countsOutcome = false;
    options.tracksFailures = false;
    options.updatesRecentError = false;
    options.panel = Panel::never;
    return options;
}

OutcomeRecorder::Options OutcomeRecorder::Options::retranscription(
    ModelProvider provider, const QString& recordID, bool reopenPanel, bool showsStatus)
{
    Options options;
    options.gemini = provider == ModelProvider::gemini;
    options.trackedRecordID = recordID;
    options.emptyClearsRecentError = true;
    options.panel = reopenPanel ? Panel::always : Panel::onEscalation;
    options.refreshesShownPanel = true;
    options.showsStatus = showsStatus;
    return options;
}

OutcomeRecorder::Options OutcomeRecorder::Options::file(ModelProvider provider)
{
    Options options;
    options.gemini = provider == ModelProvider::gemini;
    options.tracksFailures = false;
    options.panel = Panel::onEscalation;
    options.showsStatus = false;
    return options;
}

OutcomeRecorder::OutcomeRecorder(FailureGuidance& failures, AppState& state, Options options)
    : m_failures(failures)
    , m_state(state)
    , m_options(std::move(options))
{
}

void OutcomeRecorder::countRequest(const TranscriptionOutcome& outcome) const
{
    if (!m_options.gemini || !m_options.countsOutcome)
        return;
    switch (outcome.kind) {
    case TranscriptionOutcome::Kind::text:
        m_failures.recordGeminiOutcome(nullptr);
        break;
    case TranscriptionOutcome::Kind::empty: {
        const GeminiError noTranscript = GeminiError::noTranscript(200, QString());
        m_failures.recordGeminiOutcome(&noTranscript);
        break;
    }
    case TranscriptionOutcome::Kind::failure:
        withException(outcome.failure->error,
            [&](const std::exception& error) { m_failures.recordGeminiOutcome(&error); });
        break;
    }
}

void OutcomeRecorder::recordSuccess(const QString& recordID, const QDateTime& date) const
{
    if (m_options.gemini)
        m_failures.recordRecordingSuccess(recordID, date);
    if (m_options.updatesRecentError)
        m_failures.updateRecentAPIError(std::nullopt);
}

void OutcomeRecorder::countFailure(const std::optional<QString>& failedRecordID) const
{
    if (m_options.gemini && m_options.tracksFailures) {
        m_failures.recordRecordingFailure(
            m_options.trackedRecordID ? m_options.trackedRecordID : failedRecordID,
            m_state.currentDate());
    }
}

void OutcomeRecorder::recordEmpty(const std::optional<QString>& failedRecordID) const
{
    const QString message = GeminiUserErrorMessage::noTranscript();
    countFailure(failedRecordID);
    if (m_options.updatesRecentError && m_options.emptyClearsRecentError)
        m_failures.updateRecentAPIError(std::nullopt);
    if (m_options.gemini && m_options.refreshesShownPanel)
        replaceShownCause(message);
    showStatus(message, std::nullopt, failedRecordID);
}

void OutcomeRecorder::recordFailure(
    const TranscriptionFailure& failure, const std::optional<QString>& failedRecordID) const
{
    const GeminiUserErrorPresentation& shown = failure.presentation;
    const std::optional<RecentAPIErrorKind> kind
        = m_options.gemini ? shown.recentErrorKind : std::nullopt;
    countFailure(failedRecordID);
    if (m_options.updatesRecentError) {
        m_failures.updateRecentAPIError(
            kind ? failure.recentError(m_state.currentDate(), failedRecordID) : std::nullopt);
    }
    withException(failure.error, [&](const std::exception& error) {
        std::optional<BillingEscalationReason> reason;
        if (kind && m_options.panel != Options::Panel::never)
            reason = m_failures.recordBillingFailure(kind, error);
        if (m_options.gemini && m_options.refreshesShownPanel && !reason
            && m_failures.failureDialogContent()) {
            std::optional<GeminiQuotaDetails> details = FailureDialogContent::details(error);
            if (!details)
                details = shown.quotaDetails;
            std::optional<FailureDialogContent> made = kind
                ? FailureDialogContent::make(*kind, details, failedRecordID, false, false,
                    m_state.config().billingGuidanceDismissed, std::nullopt,
                    m_failures.tierAssessment(), false)
                : std::nullopt;
            if (made) {
                made->recordingHint
                    = m_failures.recordingFailureTracker().hint(failedRecordID, *kind);
                m_failures.presentFailureDialog(*made);
            } else {
                replaceShownCause(shown.message);
            }
        }
        const bool opens = m_options.panel == Options::Panel::always
            || (m_options.panel == Options::Panel::onEscalation && reason);
        if (kind && opens) {
            m_failures.showFailureDialog(
                *kind, FailureDialogContent::details(error), failedRecordID, false, reason);
        }
    });
    showStatus(shown.message,
        m_options.quotaHint && shown.quotaDetails
            ? GeminiQuotaPresentation::barHint(*shown.quotaDetails, false)
            : std::nullopt,
        failedRecordID);
}

void OutcomeRecorder::replaceShownCause(const QString& message) const
{
    if (!m_failures.failureDialogContent())
        return;
    FailureDialogContent content = *m_failures.failureDialogContent();
    content.cause = message;
    content.googleMessage.reset();
    m_failures.presentFailureDialog(content);
}

void OutcomeRecorder::showStatus(const QString& message, const std::optional<QString>& quotaHint,
    const std::optional<QString>& failedRecordID) const
{
    if (!m_options.showsStatus)
        return;
    m_state.sound().play(SoundEvent::error);
    const std::optional<QString> hint
        = failedRecordID ? std::optional<QString>(DictationStatusText::retryHint()) : quotaHint;
    // Only the retry hint holds the error phase for 8 s.
    m_state.dictation().setError(message, hint, failedRecordID, failedRecordID.has_value());
}

} // namespace vocapel
