// The failure guidance: the Gemini outcome history and tier estimate, billing
// escalation, and the failure panel's content and choices.

#include "FailureGuidance.h"

#include "Foundation/Clock.h"

#include "Shell/Shell.h"
#include "State/AppState.h"

#include "Foundation/LogNumbers.h"
#include "Guidance/BillingEscalation.h"
#include "History/History.h"
#include "Keys/APIKeys.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/ModelCatalog.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QDir>

namespace vocapel {
namespace {

constexpr qint64 strongTierGuidanceIntervalSeconds = 3600;

// The kind written into the escalation log line: only URL time-outs make kinds other
// than a rate limit or a busy server count.
QString escalationLogKind(const RecentAPIErrorKind& kind)
{
    switch (kind.type) {
    case RecentAPIErrorKind::Type::serverBusy:
        return QStringLiteral("serverBusy");
    case RecentAPIErrorKind::Type::rateLimit:
        return QStringLiteral("rateLimit");
    default:
        return QStringLiteral("timeout");
    }
}

QString escalationLogLine(
    const RecentAPIErrorKind& kind, const std::optional<BillingEscalationReason>& reason)
{
    const QString shown = QStringLiteral("billing escalation shown kind=");
    using Kind = BillingEscalationReason::Kind;
    if (reason && reason->kind == Kind::freeTierConfirmed)
        return shown + QStringLiteral("rateLimit reason=free-tier-confirmed quotaId=")
            + reason->quotaID;
    const QString k = escalationLogKind(kind);
    if (reason && reason->kind == Kind::overFreeEstimate)
        return shown + k + QStringLiteral(" reason=over-free-estimate today=")
            + LogNumbers::decimal(reason->today);
    if (reason && reason->kind == Kind::redisplay)
        return shown + k + QStringLiteral(" window=300s reason=5-in-5min");
    return shown + k + QStringLiteral(" window=300s reason=3-in-5min");
}

} // namespace

FailureGuidance::FailureGuidance(AppState& state, std::shared_ptr<DataStore> store,
    std::shared_ptr<AppLogger> logger, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_store(std::move(store))
    , m_logger(std::move(logger))
    , m_clock(std::move(clock))
{
    connect(&state, &AppState::configChanged, this, &FailureGuidance::followBillingDismissal);
}

void FailureGuidance::followBillingDismissal()
{
    // A dismissal stored elsewhere while the panel is open (the settings page's save) reaches
    // its check box, so the panel's close does not write the older choice back.
    const bool stored = m_state.config().billingGuidanceDismissed;
    if (!m_failureDialogContent || stored == m_billingChoiceStartedFrom)
        return;
    m_billingChoiceStartedFrom = stored;
    setBillingGuidanceDoNotShowAgain(stored);
}

void FailureGuidance::log(const QString& line) const
{
    m_logger->log(line);
}

qint64 FailureGuidance::storedGeminiRequestsToday() const
{
    return m_state.history().usage().todayGeminiRequests;
}

// ---- Outcome history and tier estimate ----

void FailureGuidance::loadGeminiOutcomes()
{
    m_geminiOutcomes = GeminiOutcomeHistory({},
        QDir(m_store->directory()).filePath(GeminiOutcomeHistory::fileName()),
        m_clock->currentDate());
    const QList<GeminiOutcomeHistory::Outcome>& outcomes = m_geminiOutcomes.outcomes();
    m_lastOutcomeFailureDate = std::nullopt;
    if (!outcomes.isEmpty() && outcomes.first().googleFailure)
        m_lastOutcomeFailureDate = outcomes.first().at;
}

void FailureGuidance::recordGeminiOutcome(const std::exception* error)
{
    const QDateTime now = m_clock->currentDate();
    const TierEstimate before
        = m_geminiOutcomes.assessment(now, storedGeminiRequestsToday()).estimate;
    const std::optional<RecentAPIErrorKind> kind
        = error ? GeminiUserErrorMessage::presentation(*error).recentErrorKind : std::nullopt;
    if (!error || BillingEscalation::counts(kind, error)) {
        try {
            m_geminiOutcomes.record(error != nullptr, now);
        } catch (const std::exception&) {
            log(QStringLiteral("gemini outcomes save FAILED"));
        }
        m_lastOutcomeFailureDate = error ? std::optional<QDateTime>(now) : std::nullopt;
        // The day's usage counts stored results only; this request is not among them yet.
        updateTierAssessment(now, storedGeminiRequestsToday() + 1);
        m_tierTransitionNeedsStrong
            = before == TierEstimate::unknown && needsBillingGuidance(m_tierAssessment.estimate);
        if (!error)
            return;
    } else {
        updateTierAssessment(now, std::nullopt);
        m_tierTransitionNeedsStrong = false;
    }
    log(QStringLiteral("tier estimate=") + toString(m_tierAssessment.estimate)
        + QStringLiteral(" n1h=") + LogNumbers::decimal(m_tierAssessment.n1h)
        + QStringLiteral(" fail1h=") + LogNumbers::decimal(m_tierAssessment.fail1h)
        + QStringLiteral(" today=") + LogNumbers::decimal(m_tierAssessment.today));
}

void FailureGuidance::updateTierAssessment(
    const QDateTime& now, std::optional<qint64> todayRequests)
{
    qint64 count = storedGeminiRequestsToday();
    if (todayRequests) {
        count = *todayRequests;
    } else if (m_lastOutcomeFailureDate
        && m_lastOutcomeFailureDate->toLocalTime().date() == now.toLocalTime().date()) {
        // The day's usage counts stored results only, so its latest failure is added.
        ++count;
    }
    setTierAssessment(m_geminiOutcomes.assessment(now, count));
}

// ---- Billing escalation ----

std::optional<BillingEscalationReason> FailureGuidance::recordBillingFailure(
    const std::optional<RecentAPIErrorKind>& kind, const std::exception& error)
{
    if (!BillingEscalation::counts(kind, &error))
        return std::nullopt;
    // Both windows take every counted failure, whichever rule decides below.
    const bool hit = m_billingEscalationTracker.record(m_clock->currentDate(), true);
    m_billingRedisplayTracker.record(m_clock->currentDate(), false);
    const bool redisplayHit
        = m_billingRedisplayTracker.failures.size() >= m_billingRedisplayTracker.threshold;

    if (kind) {
        if (const std::optional<QString> quotaID = BillingEscalation::freeTierQuotaID(
                *kind, GeminiUserErrorMessage::presentation(error).quotaDetails))
            return BillingEscalationReason::freeTierConfirmed(*quotaID);
    }
    const TierAssessment& a = m_tierAssessment;
    const bool dismissed = m_state.config().billingGuidanceDismissed;
    if (a.hasHighDailyFailureRate())
        return BillingEscalationReason::freeTierSuspected();
    if ((dismissed || a.estimate == TierEstimate::likelyPaid) && redisplayHit)
        return BillingEscalationReason::redisplay();
    if (a.estimate == TierEstimate::likelyPaid)
        return std::nullopt;
    if (needsBillingGuidance(a.estimate) && !dismissed)
        return BillingEscalationReason::freeTierSuspected();
    // This failure is the only outcome of the last hour.
    if (a.n1h == 1)
        return std::nullopt;
    if (hit)
        return BillingEscalationReason::repeatedFailures();
    // The day's usage counts stored results only, so the failed request is added.
    const qint64 today = storedGeminiRequestsToday() + 1;
    if (today >= UsageCardPolicy::estimatedGoogleFreeRequestsPerDay)
        return BillingEscalationReason::overFreeEstimate(today);
    return std::nullopt;
}

// ---- Kept recordings and the recent-error card ----

void FailureGuidance::recordRecordingSuccess(const QString& recordID, const QDateTime& date)
{
    m_recordingFailureTracker.succeeded(recordID, date);
}

void FailureGuidance::recordRecordingFailure(
    const std::optional<QString>& recordID, const QDateTime& date)
{
    m_recordingFailureTracker.failed(recordID, date);
}

void FailureGuidance::updateRecentAPIError(const std::optional<RecentAPIError>& error)
{
    setRecentAPIError(error);
}

// ---- The failure panel ----

bool FailureGuidance::isFailureDialogTurnedOff() const
{
    const QJsonValue setting = m_state.config().unknown.value(QLatin1String("failure_dialog"));
    return setting.isBool() && !setting.toBool();
}

void FailureGuidance::showFailureDialog(const RecentAPIErrorKind& kind,
    const std::optional<GeminiQuotaDetails>& quotaDetails,
    const std::optional<QString>& failedRecordID, bool escalated,
    const std::optional<BillingEscalationReason>& reason)
{
    std::optional<BillingEscalationReason> effectiveReason = reason;
    if (const std::optional<QString> quotaID
        = BillingEscalation::freeTierQuotaID(kind, quotaDetails))
        effectiveReason = BillingEscalationReason::freeTierConfirmed(*quotaID);
    const bool effectiveEscalated = escalated || effectiveReason.has_value();
    const bool strongTier = m_tierTransitionNeedsStrong || !m_lastStrongTierGuidanceAt
        || m_lastStrongTierGuidanceAt->msecsTo(m_clock->currentDate())
            >= strongTierGuidanceIntervalSeconds * 1000;
    if (isFailureDialogTurnedOff())
        return;

    const bool overFreeEstimate = effectiveReason
        && effectiveReason->kind == BillingEscalationReason::Kind::overFreeEstimate;
    std::optional<FailureDialogContent> content = FailureDialogContent::make(kind, quotaDetails,
        failedRecordID, effectiveEscalated, overFreeEstimate,
        m_state.config().billingGuidanceDismissed, effectiveReason, m_tierAssessment, strongTier);
    if (!content)
        return;
    content->recordingHint = m_recordingFailureTracker.hint(failedRecordID, kind);
    // A panel already on screen keeps the check box as the user left it.
    if (!m_failureDialogContent) {
        m_billingChoiceStartedFrom = m_state.config().billingGuidanceDismissed;
        setBillingGuidanceDoNotShowAgain(m_billingChoiceStartedFrom);
    }
    if (effectiveReason && effectiveReason->kind == BillingEscalationReason::Kind::redisplay)
        m_billingRedisplayTracker.failures.clear();
    if (content->tierGuidance && content->escalated)
        m_lastStrongTierGuidanceAt = m_clock->currentDate();
    m_tierTransitionNeedsStrong = false;
    setFailureDialogContent(content);
    if (content->escalated && !content->tierGuidance)
        log(escalationLogLine(kind, effectiveReason));
}

void FailureGuidance::presentFailureDialog(const FailureDialogContent& content)
{
    setFailureDialogContent(content);
}

void FailureGuidance::closeFailureDialog()
{
    const std::optional<FailureDialogContent>& content = m_failureDialogContent;
    // The billing checkbox is shown only for a billing message that asks or carries the
    // estimate's guidance.
    const bool billingChoiceShown
        = content && content->billingMessage && (content->escalated || content->tierGuidance);
    if (m_failureDialogDoNotShowAgain || billingChoiceShown) {
        AppConfig updated = m_state.config();
        if (billingChoiceShown)
            updated.billingGuidanceDismissed = m_billingGuidanceDoNotShowAgain;
        if (m_failureDialogDoNotShowAgain)
            updated.unknown.insert(QStringLiteral("failure_dialog"), false);
        try {
            m_store->saveConfig(updated);
            m_state.setConfig(updated);
        } catch (const std::exception&) {
            log(QStringLiteral("failure dialog setting save FAILED"));
        }
    }
    setBillingGuidanceDoNotShowAgain(false);
    setFailureDialogDoNotShowAgain(false);
    setFailureDialogContent(std::nullopt);
}

void FailureGuidance::openFailureDialogHistory(const QString& recordID)
{
    closeFailureDialog();
    m_state.history().setPendingHistorySelectionID(recordID);
    m_state.shell().selectPage(MainPage::history);
    m_state.shell().requestMainWindow();
}

// ---- Home page cards ----

std::optional<TierBillingContent> FailureGuidance::homeTierBillingContent() const
{
    // A dismissed guidance comes back only while the last 24 hours fail too often.
    if (m_state.config().billingGuidanceDismissed && !m_tierAssessment.hasHighDailyFailureRate())
        return std::nullopt;
    return TierBillingContent::make(m_tierAssessment);
}

std::optional<UsageCardContent> FailureGuidance::homeUsageCardContent() const
{
    // Without any key nothing is sent: the missing-key warning is what the user must act on.
    if (!m_state.keys().hasAPIKey() && !m_state.keys().hasOpenAIKey())
        return std::nullopt;
    if (ModelCatalog::provider(
            m_state.config().model, ModelUse::dictate, m_state.keys().hasOpenAIKey())
        != ModelProvider::gemini)
        return std::nullopt;
    UsageCardContent content = UsageCardPolicy::content(storedGeminiRequestsToday());
    if (m_state.config().billingGuidanceDismissed
        || m_tierAssessment.estimate == TierEstimate::likelyPaid)
        content.googleFreeTierWarning = std::nullopt;
    return content;
}

} // namespace vocapel
