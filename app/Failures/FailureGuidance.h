#pragma once

#include "State/Published.h"

#include "Guidance/BillingEscalationReason.h"
#include "Guidance/BillingEscalationTracker.h"
#include "Guidance/FailureDialogContent.h"
#include "Guidance/GeminiOutcomeHistory.h"
#include "Guidance/RecordingFailureTracker.h"
#include "Guidance/TierAssessment.h"
#include "Guidance/TierBillingContent.h"
#include "History/UsageCardPolicy.h"
#include "Providers/RecentAPIError.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class Clock;
class AppLogger;
class AppState;
class DataStore;

// What the program tells the user after a failed request: the recent-error card, the Gemini
// outcome history and the tier estimate made from it, the billing escalation, the failure
// panel's content and its two "do not show again" choices, and the failures of each kept
// recording. Main thread only.
class FailureGuidance final : public QObject {
    Q_OBJECT

public:
    // `state`: the configuration, the saved keys, today's usage and the history page still
    // live in the state; nothing else of it is used. `clock`: the calendar.
    FailureGuidance(AppState& state, std::shared_ptr<DataStore> store,
        std::shared_ptr<AppLogger> logger, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    // ---- Outcome history and tier estimate ----
    // Reads "gemini_outcomes.json" from the data directory.
    void loadGeminiOutcomes();
    // After every finished Gemini request: records a success, or a provider-side failure,
    // in the outcome history and refreshes the tier estimate. `error` is none on success.
    void recordGeminiOutcome(const std::exception* error);
    // Publishes the tier estimate as of `now`; without a count, today's stored requests to
    // Gemini plus the day's most recent failure.
    void updateTierAssessment(const QDateTime& now, std::optional<qint64> todayRequests);
    const GeminiOutcomeHistory& geminiOutcomes() const { return m_geminiOutcomes; }
    // The moment of the last recorded outcome when that was a failure.
    const std::optional<QDateTime>& lastOutcomeFailureDate() const
    {
        return m_lastOutcomeFailureDate;
    }
    // The last recorded outcome moved the estimate from unknown to one that needs billing
    // guidance; the next panel may then ask at once.
    bool tierTransitionNeedsStrong() const { return m_tierTransitionNeedsStrong; }
    // When a panel last asked about billing with the estimate's guidance.
    const std::optional<QDateTime>& lastStrongTierGuidanceAt() const
    {
        return m_lastStrongTierGuidanceAt;
    }

    // ---- Billing escalation ----
    // Counts a billing-related failure and tells why the panel should ask about billing.
    std::optional<BillingEscalationReason> recordBillingFailure(
        const std::optional<RecentAPIErrorKind>& kind, const std::exception& error);
    // The failures of the last 300 s: three ask about billing, five ask again.
    const BillingEscalationTracker& billingEscalationTracker() const
    {
        return m_billingEscalationTracker;
    }
    const BillingEscalationTracker& billingRedisplayTracker() const
    {
        return m_billingRedisplayTracker;
    }

    // ---- Kept recordings and the recent-error card ----
    // A request for the kept recording `recordID` succeeded at `date`.
    void recordRecordingSuccess(const QString& recordID, const QDateTime& date);
    // A request for the kept recording failed at `date`; without a record nothing counts.
    void recordRecordingFailure(const std::optional<QString>& recordID, const QDateTime& date);
    const RecordingFailureTracker& recordingFailureTracker() const
    {
        return m_recordingFailureTracker;
    }
    // The card shows `error`; none clears it.
    void updateRecentAPIError(const std::optional<RecentAPIError>& error);

    // ---- The failure panel ----
    // Publishes the failure panel's content, unless the panel is turned off or the kind
    // gets no panel.
    void showFailureDialog(const RecentAPIErrorKind& kind,
        const std::optional<GeminiQuotaDetails>& quotaDetails,
        const std::optional<QString>& failedRecordID, bool escalated,
        const std::optional<BillingEscalationReason>& reason);
    // Shows `content` as it is, in place of the shown content or as a new panel.
    void presentFailureDialog(const FailureDialogContent& content);
    // Hides the panel, saving the panel's two "do not show again" choices.
    void closeFailureDialog();
    // Hides the panel and shows the kept recording in the history page.
    void openFailureDialogHistory(const QString& recordID);

    // ---- Home page cards ----
    // The home page's billing card and usage card. The usage card estimates Google's free
    // tier from the day's requests to Gemini: none unless dictation goes to Gemini (the
    // dictation model, "default" resolved with the keys present, is a Gemini one), and none
    // while no key is stored at all.
    std::optional<TierBillingContent> homeTierBillingContent() const;
    std::optional<UsageCardContent> homeUsageCardContent() const;

    VOCAPEL_PUBLISHED(std::optional<RecentAPIError>, recentAPIError, setRecentAPIError);
    VOCAPEL_PUBLISHED(TierAssessment, tierAssessment, setTierAssessment);
    VOCAPEL_PUBLISHED(
        std::optional<FailureDialogContent>, failureDialogContent, setFailureDialogContent);
    // The panel's two check boxes, edited by the panel itself.
    VOCAPEL_PUBLISHED_SETTABLE(
        bool, billingGuidanceDoNotShowAgain, setBillingGuidanceDoNotShowAgain){false};
    VOCAPEL_PUBLISHED_SETTABLE(bool, failureDialogDoNotShowAgain, setFailureDialogDoNotShowAgain){
        false};

private:
    void log(const QString& line) const;
    void followBillingDismissal();
    // The user turned the failure panel off ("failure_dialog": false).
    bool isFailureDialogTurnedOff() const;
    // The day's stored requests that went to Gemini: Google's free tier counts no others.
    qint64 storedGeminiRequestsToday() const;

    // What it still reaches in the state: the configuration (read and saved), today's usage
    // and the history page with the main window.
    AppState& m_state;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AppLogger> m_logger;
    std::shared_ptr<Clock> m_clock;

    GeminiOutcomeHistory m_geminiOutcomes;
    std::optional<QDateTime> m_lastOutcomeFailureDate;
    bool m_tierTransitionNeedsStrong = false;
    std::optional<QDateTime> m_lastStrongTierGuidanceAt;
    BillingEscalationTracker m_billingEscalationTracker{{}, 3};
    BillingEscalationTracker m_billingRedisplayTracker{{}, 5};
    RecordingFailureTracker m_recordingFailureTracker;
    // The stored billing dismissal the open panel's check box started from or last followed.
    bool m_billingChoiceStartedFrom = false;
};

} // namespace vocapel
