#include "Failures/FailureGuidance.h"
#include "Foundation/FileSupport.h"
#include "History/History.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "support/AppStateRig.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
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

// The outcomes behind `assessment`: those of the last hour, minutes apart and failures first,
// then the rest of the last 24 hours from two hours back.
QList<GeminiOutcomeHistory::Outcome> outcomesFor(const TierAssessment& a, const QDateTime& now)
{
    QList<GeminiOutcomeHistory::Outcome> outcomes;
    for (int i = 0; i < a.n1h; ++i)
        outcomes.append({now.addSecs(-60 * (i + 1)), i < a.fail1h});
    for (int i = 0; i < a.n24h - a.n1h; ++i)
        outcomes.append({now.addSecs(-7200 - 60 * i), i < a.fail24h - a.fail1h});
    return outcomes;
}

class Guidance : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults()) { return rig.make(config); }
    AppState& state() { return rig.state(); }
    FailureGuidance& failures() { return rig.state().failures(); }
    QString outcomesFile() const
    {
        return QDir(rig.dir.path()).filePath(GeminiOutcomeHistory::fileName());
    }
    QString configFile() const { return QDir(rig.dir.path()).filePath("config.json"); }
    QJsonObject savedConfig() const
    {
        return QJsonDocument::fromJson(*FileSupport::readBytes(configFile())).object();
    }
    // Publishes `wanted` as the estimate the way the launch does: from the outcome file
    // and a day's count.
    void assess(const TierAssessment& wanted)
    {
        FileSupport::writeAtomically(
            outcomesFile(), GeminiOutcomeHistory::encode(outcomesFor(wanted, rig.clock.now())));
        failures().loadGeminiOutcomes();
        failures().updateTierAssessment(rig.clock.now(), wanted.today);
        ASSERT_EQ(failures().tierAssessment(), wanted) << "not an estimate the rules make";
    }
    // From an empty history, two rate limits move the estimate from unknown to one that
    // needs billing guidance.
    void armTransition()
    {
        QFile::remove(outcomesFile());
        failures().loadGeminiOutcomes();
        const GeminiError limit = rateLimit();
        failures().recordGeminiOutcome(&limit);
        failures().recordGeminiOutcome(&limit);
        ASSERT_TRUE(failures().tierTransitionNeedsStrong());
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

TEST_F(Guidance, LaunchLoadsTheOutcomeFileAndCountsTheDaysLastFailure)
{
    const QDateTime now = rig.clock.now();
    FileSupport::writeAtomically(outcomesFile(),
        GeminiOutcomeHistory::encode({Outcome{now.addSecs(-60), true},
            Outcome{now.addSecs(-120), false}, Outcome{now.addSecs(-8 * 86400), true}}));
    make();
    EXPECT_EQ(failures().geminiOutcomes().outcomes().size(), 2);
    EXPECT_EQ(failures().lastOutcomeFailureDate(), now.addSecs(-60));
    EXPECT_EQ(
        failures().tierAssessment(), (TierAssessment{TierEstimate::likelyFree, 2, 1, 1, 2, 1}));
}

TEST_F(Guidance, LaunchWithANewestSuccessOrABadFileHasNoFailureDate)
{
    const QDateTime now = rig.clock.now();
    FileSupport::writeAtomically(outcomesFile(),
        GeminiOutcomeHistory::encode(
            {Outcome{now.addSecs(-60), false}, Outcome{now.addSecs(-120), true}}));
    make();
    EXPECT_EQ(failures().lastOutcomeFailureDate(), std::nullopt);
    rig.destroy();

    FileSupport::writeAtomically(outcomesFile(), R"([{"at":100,"googleFailure":true},{"at":5}])");
    make();
    EXPECT_TRUE(failures().geminiOutcomes().outcomes().isEmpty());
    EXPECT_EQ(failures().tierAssessment(), TierAssessment{});
}

TEST_F(Guidance, RecordsSuccessesAndProviderSideFailuresOnly)
{
    make();
    state().history().publishUsage(UsageSummary{.todayRequests = 2, .todayGeminiRequests = 2});
    rig.newLogLines();

    failures().recordGeminiOutcome(nullptr);
    EXPECT_EQ(failures().geminiOutcomes().outcomes().size(), 1);
    EXPECT_EQ(failures().tierAssessment().today, 3);
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "a success writes no log line";

    rig.clock.advance(10);
    const GeminiError limit = rateLimit();
    failures().recordGeminiOutcome(&limit);
    EXPECT_EQ(failures().lastOutcomeFailureDate(), rig.clock.now());
    EXPECT_EQ(rig.newLogLines(),
        QStringList{QStringLiteral("tier estimate=likelyFree n1h=2 fail1h=1 today=3")});
    EXPECT_TRUE(failures().tierTransitionNeedsStrong());
    EXPECT_EQ(GeminiOutcomeHistory({}, outcomesFile(), rig.clock.now()).outcomes(),
        failures().geminiOutcomes().outcomes());

    // A time-out counts whatever its kind.
    rig.clock.advance(10);
    const UrlLoadingError timedOut(UrlLoadingError::TimedOut);
    failures().recordGeminiOutcome(&timedOut);
    EXPECT_EQ(failures().geminiOutcomes().outcomes().size(), 3);

    failures().recordGeminiOutcome(nullptr);
    EXPECT_EQ(failures().lastOutcomeFailureDate(), std::nullopt);
}

TEST_F(Guidance, NeitherARefusedKeyNorACancelledRequestEntersAndBothClearTheTransition)
{
    const GeminiError refused = invalidKey();
    const UrlLoadingError cancelled(UrlLoadingError::Cancelled);
    for (const std::exception* error :
        std::initializer_list<const std::exception*>{&refused, &cancelled}) {
        SCOPED_TRACE(error->what());
        QFile::remove(outcomesFile());
        make();
        state().history().publishUsage(UsageSummary{.todayRequests = 2, .todayGeminiRequests = 2});
        failures().recordGeminiOutcome(nullptr);
        rig.clock.advance(10);
        const GeminiError limit = rateLimit();
        failures().recordGeminiOutcome(&limit);
        ASSERT_TRUE(failures().tierTransitionNeedsStrong());
        rig.clock.advance(10);
        rig.newLogLines();

        failures().recordGeminiOutcome(error);
        EXPECT_EQ(failures().geminiOutcomes().outcomes().size(), 2);
        EXPECT_FALSE(failures().tierTransitionNeedsStrong());
        // Without a count: stored requests plus today's last failure.
        EXPECT_EQ(rig.newLogLines(),
            QStringList{QStringLiteral("tier estimate=likelyFree n1h=2 fail1h=1 today=3")});
        rig.destroy();
    }
}

TEST_F(Guidance, TransitionNeedsAnUnknownEstimateBefore)
{
    make();
    const GeminiError limit = rateLimit();
    failures().recordGeminiOutcome(&limit);
    EXPECT_FALSE(failures().tierTransitionNeedsStrong()) << "one failure is still unknown";
    failures().recordGeminiOutcome(&limit);
    EXPECT_TRUE(failures().tierTransitionNeedsStrong());
    failures().recordGeminiOutcome(&limit);
    EXPECT_FALSE(failures().tierTransitionNeedsStrong()) << "already free before";
}

TEST_F(Guidance, FailedOutcomeSaveIsLoggedAndKeptInMemory)
{
    make();
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(GeminiOutcomeHistory::fileName()));
    rig.newLogLines();
    const GeminiError busy = serverBusy();
    failures().recordGeminiOutcome(&busy);
    EXPECT_EQ(failures().geminiOutcomes().outcomes().size(), 1);
    EXPECT_EQ(rig.newLogLines(),
        (QStringList{QStringLiteral("gemini outcomes save FAILED"),
            QStringLiteral("tier estimate=unknown n1h=1 fail1h=1 today=1")}));
}

TEST_F(Guidance, TickPublishesOnlyChangesAndDropsTheFailureAtMidnight)
{
    // A local 23:59, whatever the machine's time zone.
    rig.clock.set(QDateTime(QDate(2026, 1, 15), QTime(23, 58)));
    make();
    state().history().publishUsage(UsageSummary{.todayRequests = 4, .todayGeminiRequests = 4});
    const GeminiError limit = rateLimit();
    failures().recordGeminiOutcome(nullptr);
    rig.clock.advance(60);
    failures().recordGeminiOutcome(&limit);
    ASSERT_EQ(failures().tierAssessment(),
        (TierAssessment{TierEstimate::freeTierLimited, 2, 1, 5, 2, 1}));

    QSignalSpy changes(&failures(), &FailureGuidance::tierAssessmentChanged);
    rig.clock.advance(20);
    state().tick(rig.clock.referenceSeconds());
    rig.clock.advance(20);
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(failures().tierAssessment().today, 5);

    rig.clock.advance(30); // past midnight
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(
        failures().tierAssessment(), (TierAssessment{TierEstimate::likelyFree, 2, 1, 4, 2, 1}));

    rig.clock.advance(3600); // both outcomes leave the hour
    state().tick(rig.clock.referenceSeconds());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(failures().tierAssessment(), (TierAssessment{TierEstimate::unknown, 0, 0, 4, 2, 1}));
}

// ---- Billing escalation ----

struct BillingCase {
    const char* name;
    TierAssessment assessment;
    bool dismissed;
    // The day's stored requests to Gemini.
    qint64 todayGeminiRequests;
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

class BillingEscalationRules : public Guidance,
                               public ::testing::WithParamInterface<BillingCase> { };

TEST_P(BillingEscalationRules, ReturnTheFirstReasonThatApplies)
{
    const BillingCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.billingGuidanceDismissed = c.dismissed;
    make(config);
    // Five more of the day's requests went to OpenAI: Google's free tier never sees them.
    state().history().publishUsage(UsageSummary{
        .todayRequests = c.todayGeminiRequests + 5, .todayGeminiRequests = c.todayGeminiRequests});
    assess(c.assessment);
    const QDateTime start = rig.clock.now();
    QList<std::optional<Reason>> reasons;
    for (double s : c.seconds) {
        rig.clock.set(start.addMSecs(qint64(s * 1000)));
        reasons.append(failures().recordBillingFailure(c.kind, *c.error));
    }
    EXPECT_EQ(reasons, c.reasons);
}

// Three successes in the hour: no estimate yet, and not the hour's first outcome.
const TierAssessment someHour{TierEstimate::unknown, 3, 0, 0, 3, 0};
const TierAssessment firstOfHour{TierEstimate::unknown, 1, 1, 0, 1, 1};
const TierAssessment paid{TierEstimate::likelyPaid, 3, 0, 0, 12, 1};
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

TEST_F(Guidance, UncountedFailuresLeaveBothWindowsUntouched)
{
    make();
    const UrlLoadingError cancelled(UrlLoadingError::Cancelled);
    const GeminiError refused = invalidKey();
    EXPECT_EQ(
        failures().recordBillingFailure(RecentAPIErrorKind::rateLimit(), cancelled), std::nullopt);
    EXPECT_EQ(failures().recordBillingFailure(RecentAPIErrorKind::invalidAPIKey(), refused),
        std::nullopt);
    EXPECT_EQ(failures().recordBillingFailure(
                  RecentAPIErrorKind::blocked(QStringLiteral("SAFETY")), refused),
        std::nullopt);
    EXPECT_TRUE(failures().billingEscalationTracker().failures.isEmpty());
    EXPECT_TRUE(failures().billingRedisplayTracker().failures.isEmpty());

    // An earlier rule deciding still puts the failure into both windows.
    const GeminiError free = rateLimit(freeTierID);
    EXPECT_EQ(failures().recordBillingFailure(RecentAPIErrorKind::rateLimit(), free),
        Reason::freeTierConfirmed(freeTierID));
    EXPECT_EQ(failures().billingEscalationTracker().failures.size(), 1);
    EXPECT_EQ(failures().billingRedisplayTracker().failures.size(), 1);
}

// ---- The failure panel ----

TEST_F(Guidance, PanelTurnedOffShowsNothingEvenForAConfirmedFreeTier)
{
    make(panelOff());
    armTransition();
    QSignalSpy shown(&failures(), &FailureGuidance::failureDialogContentChanged);
    rig.newLogLines();
    failures().showFailureDialog(RecentAPIErrorKind::rateLimit(),
        FailureDialogContent::details(rateLimit(freeTierID)), QStringLiteral("ts-1"), false,
        Reason::freeTierConfirmed(freeTierID));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    EXPECT_TRUE(failures().tierTransitionNeedsStrong());
}

TEST_F(Guidance, PanelIsOnUnlessTheSettingIsTheBooleanFalse)
{
    for (const QJsonValue& setting : {QJsonValue(true), QJsonValue(QStringLiteral("false")),
             QJsonValue(0), QJsonValue(QJsonValue::Null)}) {
        AppConfig config = AppConfig::defaults();
        config.unknown.insert(QStringLiteral("failure_dialog"), setting);
        make(config);
        failures().showFailureDialog(
            RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
        EXPECT_TRUE(failures().failureDialogContent().has_value());
        rig.destroy();
    }
}

TEST_F(Guidance, NoPanelForAnInvalidKey)
{
    make();
    armTransition();
    failures().showFailureDialog(
        RecentAPIErrorKind::invalidAPIKey(), std::nullopt, std::nullopt, true, std::nullopt);
    EXPECT_EQ(failures().failureDialogContent(), std::nullopt);
    EXPECT_TRUE(failures().tierTransitionNeedsStrong());
}

TEST_F(Guidance, PublishesTheContentWithTheRecordingHintAndTheSavedBillingChoice)
{
    AppConfig config = AppConfig::defaults();
    config.billingGuidanceDismissed = true;
    make(config);
    const QString ts = QStringLiteral("2026-01-15T09:00:00");
    for (int i = 0; i < 3; ++i)
        failures().recordRecordingFailure(ts, rig.clock.now());
    failures().recordRecordingSuccess(QStringLiteral("other"), rig.clock.now().addSecs(5));
    armTransition();
    assess(someHour);

    const GeminiError limit = rateLimit(freeTierID);
    failures().showFailureDialog(RecentAPIErrorKind::rateLimit(),
        FailureDialogContent::details(limit), ts, false, std::nullopt);
    const auto& content = failures().failureDialogContent();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->failedRecordID, ts);
    EXPECT_TRUE(content->escalated) << "the free-tier quota escalates on its own";
    EXPECT_EQ(content->billingTitle, QStringLiteral("API に課金していますか？"));
    EXPECT_TRUE(content->recordingHint.has_value());
    EXPECT_TRUE(failures().billingGuidanceDoNotShowAgain());
    EXPECT_FALSE(failures().tierTransitionNeedsStrong());
}

TEST_F(Guidance, EscalationLogLineNamesKindAndReason)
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
        assess(someHour);
        rig.newLogLines();
        failures().showFailureDialog(c.kind, c.quota, std::nullopt, false, c.reason);
        ASSERT_TRUE(failures().failureDialogContent());
        EXPECT_TRUE(failures().failureDialogContent()->escalated);
        EXPECT_EQ(rig.newLogLines(), QStringList{c.line});
        rig.destroy();
    }
}

TEST_F(Guidance, TierGuidanceAsksOnlyOnceAnHourUnlessTheEstimateJustChanged)
{
    make();
    assess(free_);
    const auto show = [&] {
        failures().showFailureDialog(
            RecentAPIErrorKind::rateLimit(), std::nullopt, std::nullopt, false, std::nullopt);
        return failures().failureDialogContent()->escalated;
    };
    rig.newLogLines();
    EXPECT_TRUE(show()) << "the first time";
    EXPECT_EQ(failures().lastStrongTierGuidanceAt(), rig.clock.now());
    rig.clock.advance(3599);
    EXPECT_FALSE(show());
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "tier guidance writes no escalation line";
    armTransition();
    ASSERT_EQ(failures().tierAssessment().estimate, TierEstimate::likelyFree);
    rig.newLogLines();
    EXPECT_TRUE(show()) << "right after the estimate changed";
    rig.clock.advance(3600);
    EXPECT_TRUE(show());
    EXPECT_TRUE(failures().failureDialogContent()->tierGuidance);
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "tier guidance writes no escalation line";
}

TEST_F(Guidance, RedisplayPanelEmptiesTheRedisplayWindow)
{
    make();
    const GeminiError limit = rateLimit();
    assess(paid);
    std::optional<Reason> reason;
    for (int i = 0; i < 5; ++i)
        reason = failures().recordBillingFailure(RecentAPIErrorKind::rateLimit(), limit);
    ASSERT_EQ(reason, Reason::redisplay());
    failures().showFailureDialog(
        RecentAPIErrorKind::rateLimit(), std::nullopt, std::nullopt, false, reason);
    EXPECT_TRUE(failures().billingRedisplayTracker().failures.isEmpty());
    EXPECT_EQ(
        failures().recordBillingFailure(RecentAPIErrorKind::rateLimit(), limit), std::nullopt);
}

TEST_F(Guidance, ClosingWithDoNotShowAgainSavesTheSettingAndKeepsOtherKeys)
{
    AppConfig config = AppConfig::defaults();
    config.unknown.insert(QStringLiteral("future_key"), QStringLiteral("kept"));
    make(config);
    failures().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    ASSERT_TRUE(failures().failureDialogContent());
    ASSERT_FALSE(failures().failureDialogContent()->escalated);
    failures().setFailureDialogDoNotShowAgain(true);
    failures().setBillingGuidanceDoNotShowAgain(true); // not shown for this panel: ignored
    failures().closeFailureDialog();

    const QJsonObject saved = savedConfig();
    EXPECT_EQ(saved.value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(saved.value("future_key"), QJsonValue(QStringLiteral("kept")));
    EXPECT_EQ(saved.value("billing_guidance_dismissed"), QJsonValue(false));
    EXPECT_EQ(state().config().unknown.value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(failures().failureDialogContent(), std::nullopt);
    EXPECT_FALSE(failures().failureDialogDoNotShowAgain());
    EXPECT_FALSE(failures().billingGuidanceDoNotShowAgain());
}

TEST_F(Guidance, ClosingSavesOnlyWhatThePanelOffered)
{
    make();
    const QByteArray before = *FileSupport::readBytes(configFile());
    failures().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    failures().closeFailureDialog();
    EXPECT_EQ(*FileSupport::readBytes(configFile()), before) << "nothing offered, nothing saved";

    // An escalated panel opened with the guidance dismissed: unticking switches it on.
    AppConfig dismissed = AppConfig::defaults();
    dismissed.billingGuidanceDismissed = true;
    rig.destroy();
    make(dismissed);
    assess(someHour);
    failures().showFailureDialog(RecentAPIErrorKind::rateLimit(),
        FailureDialogContent::details(rateLimit(freeTierID)), std::nullopt, false, std::nullopt);
    ASSERT_TRUE(failures().billingGuidanceDoNotShowAgain());
    failures().setBillingGuidanceDoNotShowAgain(false);
    failures().closeFailureDialog();
    EXPECT_EQ(savedConfig().value("billing_guidance_dismissed"), QJsonValue(false));
    EXPECT_FALSE(state().config().billingGuidanceDismissed);
    EXPECT_FALSE(savedConfig().contains("failure_dialog"));
}

// The billing check box holds the user's unsaved choice while the panel is open: another
// failure replacing the content keeps it, and a dismissal saved on the settings page
// meanwhile replaces it, so the close never writes an older choice back.
TEST_F(Guidance, TheBillingCheckBoxKeepsTheTickAndFollowsADismissalSavedElsewhere)
{
    make();
    assess(someHour);
    const auto fail = [&] {
        failures().showFailureDialog(RecentAPIErrorKind::rateLimit(),
            FailureDialogContent::details(rateLimit(freeTierID)), std::nullopt, false,
            std::nullopt);
        ASSERT_TRUE(failures().failureDialogContent());
        ASSERT_TRUE(failures().failureDialogContent()->escalated);
    };
    fail();
    ASSERT_FALSE(failures().billingGuidanceDoNotShowAgain());
    failures().setBillingGuidanceDoNotShowAgain(true);
    fail();
    EXPECT_TRUE(failures().billingGuidanceDoNotShowAgain()) << "a second failure keeps the tick";
    failures().closeFailureDialog();
    EXPECT_EQ(savedConfig().value("billing_guidance_dismissed"), QJsonValue(true));

    fail();
    ASSERT_TRUE(failures().billingGuidanceDoNotShowAgain());
    state().settings().editDraft(
        [](DesktopSettingsDraft& draft) { draft.setShowsBillingGuidance(true); });
    ASSERT_TRUE(state().settings().save());
    EXPECT_FALSE(failures().billingGuidanceDoNotShowAgain());
    failures().closeFailureDialog();
    EXPECT_EQ(savedConfig().value("billing_guidance_dismissed"), QJsonValue(false));
    EXPECT_FALSE(state().config().billingGuidanceDismissed);
}

TEST_F(Guidance, FailedSettingSaveIsLoggedAndChangesNothing)
{
    make();
    failures().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, std::nullopt, false, std::nullopt);
    failures().setFailureDialogDoNotShowAgain(true);
    ASSERT_TRUE(QFile::remove(configFile()));
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir("config.json"));
    rig.newLogLines();
    failures().closeFailureDialog();
    EXPECT_EQ(rig.newLogLines(), QStringList{QStringLiteral("failure dialog setting save FAILED")});
    EXPECT_FALSE(state().config().unknown.contains("failure_dialog"));
    EXPECT_EQ(failures().failureDialogContent(), std::nullopt);
    EXPECT_FALSE(failures().failureDialogDoNotShowAgain());
}

TEST_F(Guidance, OpeningTheHistoryClosesFirstThenShowsTheRecord)
{
    make();
    int shownMain = 0;
    QObject::connect(&state().shell(), &Shell::mainWindowRequested, &state(), [&] {
        ++shownMain;
        EXPECT_EQ(failures().failureDialogContent(), std::nullopt);
        EXPECT_EQ(state().shell().selectedPage(), MainPage::history);
    });
    failures().showFailureDialog(RecentAPIErrorKind::serverBusy(), std::nullopt,
        QStringLiteral("ts-9"), false, std::nullopt);
    failures().setFailureDialogDoNotShowAgain(true);
    failures().openFailureDialogHistory(QStringLiteral("ts-9"));
    EXPECT_EQ(savedConfig().value("failure_dialog"), QJsonValue(false));
    EXPECT_EQ(state().history().pendingHistorySelectionID(), QStringLiteral("ts-9"));
    EXPECT_EQ(shownMain, 1);
}

// ---- Home page cards ----

TEST_F(Guidance, HomeCardsFollowTheDismissalAndTheEstimate)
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
        state().history().publishUsage(UsageSummary{.todayRequests = 5, .todayGeminiRequests = 5});
        assess(c.assessment);
        EXPECT_EQ(failures().homeTierBillingContent(),
            c.billing ? TierBillingContent::make(c.assessment) : std::nullopt);
        const std::optional<UsageCardContent> usage = failures().homeUsageCardContent();
        ASSERT_TRUE(usage.has_value());
        EXPECT_EQ(usage->googleFreeTierWarning.has_value(), c.warning);
        EXPECT_EQ(usage->bars, UsageCardPolicy::content(5).bars);
        rig.destroy();
    }
}

// Requests that went to OpenAI are no part of Google's free tier: with six of them and one
// to Gemini the card counts one, warns of nothing, and the estimate takes the same count.
TEST_F(Guidance, TheUsageCardCountsOnlyTheDaysRequestsToGemini)
{
    make();
    state().history().publishUsage(UsageSummary{.todayRequests = 7, .todayGeminiRequests = 1});
    const std::optional<UsageCardContent> usage = failures().homeUsageCardContent();
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(usage->bars, UsageCardPolicy::content(1).bars);
    EXPECT_EQ(usage->googleFreeTierWarning, std::nullopt);
    failures().updateTierAssessment(rig.clock.now(), std::nullopt);
    EXPECT_EQ(failures().tierAssessment().today, 1);

    state().history().publishUsage(UsageSummary{.todayRequests = 7, .todayGeminiRequests = 5});
    EXPECT_TRUE(failures().homeUsageCardContent()->googleFreeTierWarning.has_value());
}

TEST_F(Guidance, TheUsageCardAndItsWarningAreThereOnlyWhileDictationGoesToGemini)
{
    const struct {
        const char* name;
        bool geminiKey;
        bool openAIKey;
        const char* model;
        bool shown;
    } cases[] = {
        {"a Gemini key, the default model", true, false, "default", true},
        {"an OpenAI key alone, the default model", false, true, "default", false},
        {"both keys: the default model is OpenAI's", true, true, "default", false},
        {"no key at all: the missing-key warning is what counts", false, false, "", false},
        {"no key at all, a Gemini model chosen", false, false, "gemini-3.6-flash", false},
        {"an OpenAI key, a Gemini model chosen", false, true, "gemini-3.6-flash", true},
        {"an OpenAI key, the live Gemini model", true, true, "gemini-3.5-transcribe-live", true},
        {"a Gemini key, an OpenAI model chosen", true, false, "gpt-transcribe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.geminiKey = c.geminiKey ? std::optional(QStringLiteral("AIza-test-key")) : std::nullopt;
        rig.openAIKey = c.openAIKey ? std::optional(QStringLiteral("sk-test-key")) : std::nullopt;
        AppConfig config = AppConfig::defaults();
        config.model = QString::fromLatin1(c.model);
        make(config);
        // Over the free estimate, where the card would warn.
        state().history().publishUsage(UsageSummary{.todayRequests = 6, .todayGeminiRequests = 6});
        const std::optional<UsageCardContent> usage = failures().homeUsageCardContent();
        EXPECT_EQ(usage.has_value(), c.shown);
        if (usage) {
            EXPECT_TRUE(usage->googleFreeTierWarning.has_value());
        }
        rig.destroy();
    }
}

// ---- The object alone ----

// The object over a data directory, a log and a clock of its own; the state only gives the
// configuration and today's usage.
class FailureGuidanceAlone : public ::testing::Test {
protected:
    void make(const AppConfig& config)
    {
        state = &rig.makeQuiet(config);
        store = std::make_shared<DataStore>(
            dir.path(), std::make_shared<FakeRecordingAudioWriter>(), logger);
        guidance = std::make_unique<FailureGuidance>(
            *state, store, logger, std::make_shared<FakeClock>(clock));
        // As at launch: the history then writes its file.
        guidance->loadGeminiOutcomes();
    }

    // A rate limit as the dictation road reports it: counted, escalated when the rules
    // say so, and shown.
    void rateLimited()
    {
        const GeminiError limit = rateLimit();
        const RecentAPIErrorKind kind = RecentAPIErrorKind::rateLimit();
        guidance->recordGeminiOutcome(&limit);
        const std::optional<Reason> reason = guidance->recordBillingFailure(kind, limit);
        guidance->showFailureDialog(
            kind, FailureDialogContent::details(limit), std::nullopt, false, reason);
    }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir dir;
    std::shared_ptr<AppLogger> logger = std::make_shared<AppLogger>(dir.path());
    std::shared_ptr<DataStore> store;
    TestClock clock{QDateTime(QDate(2026, 3, 2), QTime(14, 0), QTimeZone::utc())};
    std::unique_ptr<FailureGuidance> guidance;
};

TEST_F(FailureGuidanceAlone, RepeatedRateLimitsEscalateToTheBillingQuestion)
{
    make(AppConfig::defaults());
    QSignalSpy shown(guidance.get(), &FailureGuidance::failureDialogContentChanged);

    rateLimited();
    ASSERT_TRUE(guidance->failureDialogContent().has_value());
    EXPECT_FALSE(guidance->failureDialogContent()->escalated) << "one failure asks nothing";

    clock.advance(30);
    rateLimited();
    EXPECT_EQ(guidance->tierAssessment().estimate, TierEstimate::likelyFree);
    ASSERT_TRUE(guidance->failureDialogContent().has_value());
    EXPECT_TRUE(guidance->failureDialogContent()->escalated);
    EXPECT_TRUE(guidance->failureDialogContent()->billingMessage.has_value());
    EXPECT_EQ(shown.count(), 2);

    // Its own outcome file, written at its own clock; the state's guidance saw nothing.
    EXPECT_EQ(
        GeminiOutcomeHistory({}, store->filePath(GeminiOutcomeHistory::fileName()), clock.now())
            .outcomes()
            .size(),
        2);
    EXPECT_EQ(state->failures().failureDialogContent(), std::nullopt);
    EXPECT_TRUE(state->failures().geminiOutcomes().outcomes().isEmpty());
}

TEST_F(FailureGuidanceAlone, ATurnedOffPanelPublishesNothingButTheCountsGoOn)
{
    AppConfig config = AppConfig::defaults();
    config.unknown.insert(QStringLiteral("failure_dialog"), false);
    make(config);
    QSignalSpy shown(guidance.get(), &FailureGuidance::failureDialogContentChanged);

    for (int i = 0; i < 3; ++i) {
        rateLimited();
        clock.advance(30);
    }
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(guidance->failureDialogContent(), std::nullopt);
    EXPECT_EQ(guidance->geminiOutcomes().outcomes().size(), 3);
    EXPECT_EQ(guidance->billingEscalationTracker().failures.size(), 0) << "three: a hit empties it";
    EXPECT_EQ(guidance->billingRedisplayTracker().failures.size(), 3);
}
