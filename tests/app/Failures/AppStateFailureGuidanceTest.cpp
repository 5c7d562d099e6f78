#include "Foundation/FileSupport.h"
#include "History/History.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Reason = BillingEscalationReason;
using Outcome = GeminiOutcomeHistory::Outcome;

GeminiError httpFailure(int status, const QByteArray& body)
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(status, QString::fromUtf8(body)));
}

GeminiError rateLimit(std::optional<QString> quotaID = std::nullopt)
{
    return httpFailure(429, GeminiBodies::rateLimit(std::move(quotaID), std::nullopt));
}

GeminiError serverBusy()
{
    return httpFailure(503, GeminiBodies::error(503, QStringLiteral("UNAVAILABLE")));
}

GeminiError invalidKey()
{
    return httpFailure(401, GeminiBodies::error(401, QStringLiteral("UNAUTHENTICATED")));
}

const QString freeTierID = QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier");

class FailureGuidance : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults()) { return rig.make(config); }
    AppState& state() { return rig.state(); }
    QString outcomesFile() const
    {
        return QDir(rig.dir.path()).filePath(GeminiOutcomeHistory::fileName());
    }
    QString configFile() const { return QDir(rig.dir.path()).filePath("config.json"); }
    QJsonObject savedConfig() const
    {
        return QJsonDocument::fromJson(*FileSupport::readBytes(configFile())).object();
    }
    // Records a failure the way the dictation worker does and returns the reason.
    std::optional<Reason> fail(const std::exception& error, const RecentAPIErrorKind& kind)
    {
        state().recordGeminiOutcome(&error);
        return state().recordBillingFailure(kind, error);
    }
    AppConfig panelOff() const
    {
        AppConfig config = AppConfig::defaults();
        config.unknown.insert(QStringLiteral("failure_dialog"), false);
        return config;
    }

    AppStateRig rig;
};

} // namespace

// ---- Outcome history and tier estimate ----

TEST_F(FailureGuidance, LaunchLoadsTheOutcomeFileAndCountsTheDaysLastFailure)
{
    const QDateTime now = rig.clock.now();
    FileSupport::writeAtomically(outcomesFile(),
        GeminiOutcomeHistory::encode({Outcome{now.addSecs(-60), true},
            Outcome{now.addSecs(-120), false}, Outcome{now.addSecs(-8 * 86400), true}}));
    make();
    EXPECT_EQ(state().geminiOutcomes.outcomes().size(), 2);
    EXPECT_EQ(state().lastOutcomeFailureDate, now.addSecs(-60));
    EXPECT_EQ(state().tierAssessment(), (TierAssessment{TierEstimate::likelyFree, 2, 1, 1, 2, 1}));
}

TEST_F(FailureGuidance, LaunchWithANewestSuccessOrABadFileHasNoFailureDate)
{
    const QDateTime now = rig.clock.now();
    FileSupport::writeAtomically(outcomesFile(),
        GeminiOutcomeHistory::encode(
            {Outcome{now.addSecs(-60), false}, Outcome{now.addSecs(-120), true}}));
    make();
    EXPECT_EQ(state().lastOutcomeFailureDate, std::nullopt);
    rig.destroy();

    FileSupport::writeAtomically(outcomesFile(), R"([{"at":100,"googleFailure":true},{"at":5}])");
    make();
    EXPECT_TRUE(state().geminiOutcomes.outcomes().isEmpty());
    EXPECT_EQ(state().tierAssessment(), TierAssessment{});
}

TEST_F(FailureGuidance, RecordsSuccessesAndProviderSideFailuresOnly)
{
    make();
    state().history().publishUsage(UsageSummary{.todayRequests = 2});
    rig.newLogLines();

    state().recordGeminiOutcome(nullptr);
    EXPECT_EQ(state().geminiOutcomes.outcomes().size(), 1);
    EXPECT_EQ(state().tierAssessment().today, 3);
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "a success writes no log line";

    rig.clock.advance(10);
    const GeminiError limit = rateLimit();
    state().recordGeminiOutcome(&limit);
    EXPECT_EQ(state().lastOutcomeFailureDate, rig.clock.now());
    EXPECT_EQ(rig.newLogLines(),
        QStringList{QStringLiteral("tier estimate=likelyFree n1h=2 fail1h=1 today=3")});
    EXPECT_TRUE(state().tierTransitionNeedsStrong);
    EXPECT_EQ(GeminiOutcomeHistory({}, outcomesFile(), rig.clock.now()).outcomes(),
        state().geminiOutcomes.outcomes());

    // Neither a refused key nor a cancelled request enters; both clear the transition.
    rig.clock.advance(10);
    const GeminiError refused = invalidKey();
    const UrlLoadingError cancelled(UrlLoadingError::Cancelled);
    for (const std::exception* error :
        std::initializer_list<const std::exception*>{&refused, &cancelled}) {
        state().tierTransitionNeedsStrong = true;
        state().recordGeminiOutcome(error);
        EXPECT_EQ(state().geminiOutcomes.outcomes().size(), 2);
        EXPECT_FALSE(state().tierTransitionNeedsStrong);
        // Without a count: stored requests plus today's last failure.
        EXPECT_EQ(rig.newLogLines(),
            QStringList{QStringLiteral("tier estimate=likelyFree n1h=2 fail1h=1 today=3")});
    }

    // A time-out counts whatever its kind.
    const UrlLoadingError timedOut(UrlLoadingError::TimedOut);
    state().recordGeminiOutcome(&timedOut);
    EXPECT_EQ(state().geminiOutcomes.outcomes().size(), 3);

    state().recordGeminiOutcome(nullptr);
    EXPECT_EQ(state().lastOutcomeFailureDate, std::nullopt);
}

TEST_F(FailureGuidance, TransitionNeedsAnUnknownEstimateBefore)
{
    make();
    const GeminiError limit = rateLimit();
    state().recordGeminiOutcome(&limit);
    EXPECT_FALSE(state().tierTransitionNeedsStrong) << "one failure is still unknown";
    state().recordGeminiOutcome(&limit);
    EXPECT_TRUE(state().tierTransitionNeedsStrong);
    state().recordGeminiOutcome(&limit);
    EXPECT_FALSE(state().tierTransitionNeedsStrong) << "already free before";
}

TEST_F(FailureGuidance, FailedOutcomeSaveIsLoggedAndKeptInMemory)
{
    make();
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(GeminiOutcomeHistory::fileName()));
    rig.newLogLines();
    const GeminiError busy = serverBusy();
    state().recordGeminiOutcome(&busy);
    EXPECT_EQ(state().geminiOutcomes.outcomes().size(), 1);
    EXPECT_EQ(rig.newLogLines(),
        (QStringList{QStringLiteral("gemini outcomes save FAILED"),
            QStringLiteral("tier estimate=unknown n1h=1 fail1h=1 today=1")}));
}

TEST_F(FailureGuidance, TickPublishesOnlyChangesAndDropsTheFailureAtMidnight)
{
    // A local 23:59, whatever the machine's time zone.
    rig.clock.set(QDateTime(QDate(2026, 1, 15), QTime(23, 58)));
    make();
    state().history().publishUsage(UsageSummary{.todayRequests = 4});
    const GeminiError limit = rateLimit();
    state().recordGeminiOutcome(nullptr);
    rig.clock.advance(60);
    state().recordGeminiOutcome(&limit);
    ASSERT_EQ(
        state().tierAssessment(), (TierAssessment{TierEstimate::freeTierLimited, 2, 1, 5, 2, 1}));

    QSignalSpy changes(&state(), &AppState::tierAssessmentChanged);
    rig.clock.advance(20);
    state().tick(rig.clock.referenceSeconds());
    rig.clock.advance(20);
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(state().tierAssessment().today, 5);

    rig.clock.advance(30); // past midnight
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(state().tierAssessment(), (TierAssessment{TierEstimate::likelyFree, 2, 1, 4, 2, 1}));

    rig.clock.advance(3600); // both outcomes leave the hour
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(state().tierAssessment(), (TierAssessment{TierEstimate::unknown, 0, 0, 4, 2, 1}));
}

// ---- Billing escalation ----

struct BillingCase {
    const char* name;
    TierAssessment assessment;
    bool dismissed;
    qint64 todayRequests;
    // The failures, in seconds from the start, and the reason each one returns.
    QList<double> seconds;
    QList<std::optional<Reason>> reasons;
    std::shared_ptr<const std::exception> error = std::make_shared<GeminiError>(rateLimit());
    RecentAPIErrorKind kind = RecentAPIErrorKind::rateLimit();
};

std::shared_ptr<const std::exception> shared(const GeminiError& error)
{
    return std::make_shared<GeminiError>(error);
}

class BillingEscalationRules : public FailureGuidance,
                               public ::testing::WithParamInterface<BillingCase> { };

TEST_P(BillingEscalationRules, ReturnTheFirstReasonThatApplies)
{
    const BillingCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.billingGuidanceDismissed = c.dismissed;
    make(config);
    state().history().publishUsage(UsageSummary{.todayRequests = c.todayRequests});
    const QDateTime start = rig.clock.now();
    QList<std::optional<Reason>> reasons;
    for (double s : c.seconds) {
        rig.clock.set(start.addMSecs(qint64(s * 1000)));
        state().setTierAssessment(c.assessment);
        reasons.append(state().recordBillingFailure(c.kind, *c.error));
    }
    EXPECT_EQ(reasons, c.reasons);
}

const TierAssessment someHour{TierEstimate::unknown, 3, 1, 0, 3, 1};
const TierAssessment firstOfHour{TierEstimate::unknown, 1, 1, 0, 1, 1};
const TierAssessment paid{TierEstimate::likelyPaid, 3, 1, 0, 12, 1};
const TierAssessment free_{TierEstimate::likelyFree, 3, 2, 0, 3, 2};
const TierAssessment highDaily{TierEstimate::unknown, 1, 1, 0, 10, 2};
const std::optional<Reason> none;

INSTANTIATE_TEST_SUITE_P(Rules, BillingEscalationRules,
    ::testing::Values(BillingCase{"threeIn300sRepeat", someHour, false, 0, {0, 100, 300},
                          {none, none, Reason::repeatedFailures()}},
        BillingCase{
            "threeSpreadOver301sDoNot", someHour, false, 0, {0, 100, 301}, {none, none, none}},
        BillingCase{"hitClearsTheWindow", someHour, false, 0, {0, 1, 2, 3, 4, 5},
            {none, none, Reason::repeatedFailures(), none, none, Reason::repeatedFailures()}},
        BillingCase{"freeTierQuotaFirst", highDaily, true, 9, {0},
            {Reason::freeTierConfirmed(freeTierID)}, shared(rateLimit(freeTierID))},
        BillingCase{"freeTierAnyCase", paid, false, 0, {0},
            {Reason::freeTierConfirmed(QStringLiteral("perday-freetier"))},
            shared(rateLimit(QStringLiteral("perday-freetier")))},
        BillingCase{"freeTierQuotaOnAnotherKind", someHour, false, 0, {0}, {none},
            shared(rateLimit(freeTierID)), RecentAPIErrorKind::serverBusy()},
        BillingCase{"highDailyRate", highDaily, true, 0, {0}, {Reason::freeTierSuspected()}},
        BillingCase{"paidRedisplaysOnTheFifth", paid, false, 0, {0, 10, 20, 30, 40},
            {none, none, none, none, Reason::redisplay()}},
        BillingCase{"dismissedRedisplaysOnTheFifth", someHour, true, 0, {0, 10, 20, 30, 40},
            {none, none, Reason::repeatedFailures(), none, Reason::redisplay()}},
        BillingCase{"freeEstimate", free_, false, 0, {0}, {Reason::freeTierSuspected()}},
        BillingCase{"freeEstimateDismissed", free_, true, 0, {0}, {none}},
        BillingCase{"firstOfHourIgnoresToday", firstOfHour, false, 9, {0}, {none}},
        BillingCase{"fourStoredGiveFive", someHour, false, 4, {0}, {Reason::overFreeEstimate(5)}},
        BillingCase{"threeStoredGiveNone", someHour, false, 3, {0}, {none}},
        BillingCase{"timeoutCounts", someHour, false, 4, {0}, {Reason::overFreeEstimate(5)},
            std::make_shared<UrlLoadingError>(UrlLoadingError::TimedOut),
            RecentAPIErrorKind::connectivity()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureGuidance, UncountedFailuresLeaveBothWindowsUntouched)
{
    make();
    const UrlLoadingError cancelled(UrlLoadingError::Cancelled);
    const GeminiError refused = invalidKey();
    EXPECT_EQ(
        state().recordBillingFailure(RecentAPIErrorKind::rateLimit(), cancelled), std::nullopt);
    EXPECT_EQ(
        state().recordBillingFailure(RecentAPIErrorKind::invalidAPIKey(), refused), std::nullopt);
    EXPECT_EQ(state().recordBillingFailure(
                  RecentAPIErrorKind::blocked(QStringLiteral("SAFETY")), refused),
        std::nullopt);
    EXPECT_TRUE(state().billingEscalationTracker.failures.isEmpty());
    EXPECT_TRUE(state().billingRedisplayTracker.failures.isEmpty());

    // An earlier rule deciding still puts the failure into both windows.
    const GeminiError free = rateLimit(freeTierID);
    EXPECT_EQ(state().recordBillingFailure(RecentAPIErrorKind::rateLimit(), free),
        Reason::freeTierConfirmed(freeTierID));
    EXPECT_EQ(state().billingEscalationTracker.failures.size(), 1);
    EXPECT_EQ(state().billingRedisplayTracker.failures.size(), 1);
}

// ---- The failure panel ----

TEST_F(FailureGuidance, PanelTurnedOffShowsNothingEvenForAConfirmedFreeTier)
{
    make(panelOff());
    state().tierTransitionNeedsStrong = true;
    QSignalSpy shown(&state(), &AppState::failureDialogContentChanged);
    rig.newLogLines();
    state().showFailureDialog(RecentAPIErrorKind::rateLimit(),
        FailureDialogContent::details(rateLimit(freeTierID)), QStringLiteral("ts-1"), false,
        Reason::freeTierConfirmed(freeTierID));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    EXPECT_TRUE(state().tierTransitionNeedsStrong);
}

TEST_F(FailureGuidance, PanelIsOnUnlessTheSettingIsTheBooleanFalse)
{
    for (const QJsonValue& setting : {QJsonValue(true), QJsonValue(QStringLiteral("false")),
             QJsonValue(0), QJsonValue(QJsonValue::Null)}) {
        AppConfig config = AppConfig::defaults();
        config.unknown.insert(QStringLiteral("failure_dialog"), setting);
        make(config);
        state().showFailureDialog(
            RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
        EXPECT_TRUE(state().failureDialogContent().has_value());
        rig.destroy();
    }
}

TEST_F(FailureGuidance, NoPanelForAnInvalidKey)
{
    make();
    state().tierTransitionNeedsStrong = true;
    state().showFailureDialog(
        RecentAPIErrorKind::invalidAPIKey(), std::nullopt, std::nullopt, true, std::nullopt);
    EXPECT_EQ(state().failureDialogContent(), std::nullopt);
    EXPECT_TRUE(state().tierTransitionNeedsStrong);
}

TEST_F(FailureGuidance, PublishesTheContentWithTheRecordingHintAndTheSavedBillingChoice)
{
    AppConfig config = AppConfig::defaults();
    config.billingGuidanceDismissed = true;
    make(config);
    const QString ts = QStringLiteral("2026-01-15T09:00:00");
    for (int i = 0; i < 3; ++i)
        state().recordingFailureTracker.failed(ts, rig.clock.now());
    state().recordingFailureTracker.successes[QStringLiteral("other")] = rig.clock.now().addSecs(5);
    state().tierTransitionNeedsStrong = true;
    state().setTierAssessment(TierAssessment{TierEstimate::unknown, 3, 1, 0, 3, 1});

    const GeminiError limit = rateLimit(freeTierID);
    state().showFailureDialog(RecentAPIErrorKind::rateLimit(), FailureDialogContent::details(limit),
        ts, false, std::nullopt);
    const auto& content = state().failureDialogContent();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->failedRecordID, ts);
    EXPECT_TRUE(content->escalated) << "the free-tier quota escalates on its own";
    EXPECT_EQ(content->billingTitle, QStringLiteral("API に課金していますか？"));
    EXPECT_TRUE(content->recordingHint.has_value());
    EXPECT_TRUE(state().billingGuidanceDoNotShowAgain());
    EXPECT_FALSE(state().tierTransitionNeedsStrong);
}

TEST_F(FailureGuidance, EscalationLogLineNamesKindAndReason)
{
    const struct {
        const char* name;
        RecentAPIErrorKind kind;
        std::optional<GeminiQuotaDetails> quota;
        std::optional<Reason> reason;
        QString line;
    } cases[] = {
        {"freeTier", RecentAPIErrorKind::rateLimit(),
            FailureDialogContent::details(rateLimit(freeTierID)), std::nullopt,
            "billing escalation shown kind=rateLimit reason=free-tier-confirmed quotaId="
                + freeTierID},
        {"overFree", RecentAPIErrorKind::serverBusy(), std::nullopt, Reason::overFreeEstimate(6),
            "billing escalation shown kind=serverBusy reason=over-free-estimate today=6"},
        {"redisplay", RecentAPIErrorKind::rateLimit(), std::nullopt, Reason::redisplay(),
            "billing escalation shown kind=rateLimit window=300s reason=5-in-5min"},
        {"repeated", RecentAPIErrorKind::connectivity(), std::nullopt, Reason::repeatedFailures(),
            "billing escalation shown kind=timeout window=300s reason=3-in-5min"},
        {"suspected", RecentAPIErrorKind::blocked(QStringLiteral("OTHER")), std::nullopt,
            Reason::freeTierSuspected(),
            "billing escalation shown kind=timeout window=300s reason=3-in-5min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        state().setTierAssessment(TierAssessment{TierEstimate::unknown, 3, 1, 0, 3, 1});
        rig.newLogLines();
        state().showFailureDialog(c.kind, c.quota, std::nullopt, false, c.reason);
        ASSERT_TRUE(state().failureDialogContent());
        EXPECT_TRUE(state().failureDialogContent()->escalated);
        EXPECT_EQ(rig.newLogLines(), QStringList{c.line});
        rig.destroy();
    }
}

TEST_F(FailureGuidance, TierGuidanceAsksOnlyOnceAnHourUnlessTheEstimateJustChanged)
{
    make();
    const TierAssessment free{TierEstimate::likelyFree, 3, 2, 0, 3, 2};
    const auto show = [&] {
        state().setTierAssessment(free);
        state().showFailureDialog(
            RecentAPIErrorKind::rateLimit(), std::nullopt, std::nullopt, false, std::nullopt);
        return state().failureDialogContent()->escalated;
    };
    rig.newLogLines();
    EXPECT_TRUE(show()) << "the first time";
    EXPECT_EQ(state().lastStrongTierGuidanceAt, rig.clock.now());
    rig.clock.advance(3599);
    EXPECT_FALSE(show());
    state().tierTransitionNeedsStrong = true;
    EXPECT_TRUE(show()) << "right after the estimate changed";
    rig.clock.advance(3600);
    EXPECT_TRUE(show());
    EXPECT_TRUE(state().failureDialogContent()->tierGuidance);
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "tier guidance writes no escalation line";
}

TEST_F(FailureGuidance, RedisplayPanelEmptiesTheRedisplayWindow)
{
    make();
    const GeminiError limit = rateLimit();
    state().setTierAssessment(TierAssessment{TierEstimate::likelyPaid, 3, 1, 0, 12, 1});
    std::optional<Reason> reason;
    for (int i = 0; i < 5; ++i)
        reason = state().recordBillingFailure(RecentAPIErrorKind::rateLimit(), limit);
    ASSERT_EQ(reason, Reason::redisplay());
    state().showFailureDialog(
        RecentAPIErrorKind::rateLimit(), std::nullopt, std::nullopt, false, reason);
    EXPECT_TRUE(state().billingRedisplayTracker.failures.isEmpty());
    EXPECT_EQ(state().recordBillingFailure(RecentAPIErrorKind::rateLimit(), limit), std::nullopt);
}

TEST_F(FailureGuidance, ClosingWithDoNotShowAgainSavesTheSettingAndKeepsOtherKeys)
{
    AppConfig config = AppConfig::defaults();
    config.unknown.insert(QStringLiteral("future_key"), QStringLiteral("kept"));
    make(config);
    state().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    ASSERT_TRUE(state().failureDialogContent());
    ASSERT_FALSE(state().failureDialogContent()->escalated);
    state().setFailureDialogDoNotShowAgain(true);
    state().setBillingGuidanceDoNotShowAgain(true); // not shown for this panel: ignored
    state().closeFailureDialog();

    const QJsonObject saved = savedConfig();
    EXPECT_EQ(saved.value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(saved.value("future_key"), QJsonValue(QStringLiteral("kept")));
    EXPECT_EQ(saved.value("billing_guidance_dismissed"), QJsonValue(false));
    EXPECT_EQ(state().config().unknown.value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(state().failureDialogContent(), std::nullopt);
    EXPECT_FALSE(state().failureDialogDoNotShowAgain());
    EXPECT_FALSE(state().billingGuidanceDoNotShowAgain());
}

TEST_F(FailureGuidance, ClosingSavesOnlyWhatThePanelOffered)
{
    make();
    const QByteArray before = *FileSupport::readBytes(configFile());
    state().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    state().closeFailureDialog();
    EXPECT_EQ(*FileSupport::readBytes(configFile()), before) << "nothing offered, nothing saved";

    // An escalated panel opened with the guidance dismissed: unticking switches it on.
    AppConfig dismissed = AppConfig::defaults();
    dismissed.billingGuidanceDismissed = true;
    rig.destroy();
    make(dismissed);
    state().setTierAssessment(TierAssessment{TierEstimate::unknown, 3, 1, 0, 3, 1});
    state().showFailureDialog(RecentAPIErrorKind::rateLimit(),
        FailureDialogContent::details(rateLimit(freeTierID)), std::nullopt, false, std::nullopt);
    ASSERT_TRUE(state().billingGuidanceDoNotShowAgain());
    state().setBillingGuidanceDoNotShowAgain(false);
    state().closeFailureDialog();
    EXPECT_EQ(savedConfig().value("billing_guidance_dismissed"), QJsonValue(false));
    EXPECT_FALSE(state().config().billingGuidanceDismissed);
    EXPECT_FALSE(savedConfig().contains("failure_dialog"));
}

TEST_F(FailureGuidance, FailedSettingSaveIsLoggedAndChangesNothing)
{
    make();
    state().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    state().setFailureDialogDoNotShowAgain(true);
    ASSERT_TRUE(QFile::remove(configFile()));
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir("config.json"));
    rig.newLogLines();
    state().closeFailureDialog();
    EXPECT_EQ(rig.newLogLines(), QStringList{QStringLiteral("failure dialog setting save FAILED")});
    EXPECT_FALSE(state().config().unknown.contains("failure_dialog"));
    EXPECT_EQ(state().failureDialogContent(), std::nullopt);
    EXPECT_FALSE(state().failureDialogDoNotShowAgain());
}

TEST_F(FailureGuidance, OpeningTheHistoryClosesFirstThenShowsTheRecord)
{
    make();
    int shownMain = 0;
    QObject::connect(&state(), &AppState::mainWindowRequested, &state(), [&] {
        ++shownMain;
        EXPECT_EQ(state().failureDialogContent(), std::nullopt);
        EXPECT_EQ(state().selectedPage(), MainPage::history);
    });
    state().showFailureDialog(RecentAPIErrorKind::serverBusy(), std::nullopt,
        QStringLiteral("ts-9"), false, std::nullopt);
    state().setFailureDialogDoNotShowAgain(true);
    state().openFailureDialogHistory(QStringLiteral("ts-9"));
    EXPECT_EQ(savedConfig().value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(state().history().pendingHistorySelectionID(), QStringLiteral("ts-9"));
    EXPECT_EQ(shownMain, 1);
}

// ---- Home page cards ----

TEST_F(FailureGuidance, HomeCardsFollowTheDismissalAndTheEstimate)
{
    const TierAssessment free{TierEstimate::likelyFree, 3, 2, 0, 3, 2};
    const TierAssessment high{TierEstimate::unknown, 0, 0, 0, 12, 3};
    const TierAssessment paid{TierEstimate::likelyPaid, 0, 0, 0, 12, 0};
    const struct {
        const char* name;
        bool dismissed;
        TierAssessment assessment;
        bool billing;
        bool warning;
    } cases[] = {
        {"free", false, free, true, true},
        {"freeDismissed", true, free, false, false},
        {"highDismissed", true, high, true, false},
        {"paid", false, paid, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config = AppConfig::defaults();
        config.billingGuidanceDismissed = c.dismissed;
        make(config);
        state().history().publishUsage(UsageSummary{.todayRequests = 5});
        state().setTierAssessment(c.assessment);
        EXPECT_EQ(state().homeTierBillingContent(),
            c.billing ? TierBillingContent::make(c.assessment) : std::nullopt);
        const UsageCardContent usage = state().homeUsageCardContent();
        EXPECT_EQ(usage.googleFreeTierWarning.has_value(), c.warning);
        EXPECT_EQ(usage.bars, UsageCardPolicy::content(5).bars);
        rig.destroy();
    }
}
