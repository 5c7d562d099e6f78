#include "Guidance/FailureDialogContent.h"

#include "Guidance/TierBillingContent.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/ProviderWebPages.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using Reason = BillingEscalationReason;
using Action = FailureDialogContent::Action;

const QString question = QStringLiteral("API に課金していますか？");
const QString required = QStringLiteral("API の課金が必要です");
const QString plainAdvice = QStringLiteral(
    "Google の無料枠の API キーで文字起こしできるのは、1 日 5 "
    "回程度です。それ以上はエラーが頻発して、ほとんど動きません。Google AI Studio で、API "
    "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。");
const QString repeatedQuestion = QStringLiteral(
    "5 分以内に 3 回失敗しました。Google の無料枠の API "
    "キーのままだと、このエラーが続いて、ほとんど使えないことがあります。Google AI Studio で、API "
    "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。目安として、まず 500 "
    "円ほどのチャージをおすすめします。");
const QString fiveFailuresQuestion = QStringLiteral(
    "5 分以内に 5 回失敗しました。Google の無料枠の API "
    "キーのままだと、このエラーが続いて、ほとんど使えないことがあります。Google AI Studio で、API "
    "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。目安として、まず 500 "
    "円ほどのチャージをおすすめします。");
const QString overAllowanceQuestion
    = QStringLiteral("今日は Google の無料枠の目安（1 日 5 回程度）を超えています。API "
                     "に課金していない場合、このエラーが続いて、ほとんど使えないことがあります。Goo"
                     "gle AI Studio で、API "
                     "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。目安"
                     "として、まず 500 円ほどのチャージをおすすめします。");
const QString freeTierMessage
    = QStringLiteral("Google から「無料枠の上限に達した」という返事が来ました。この API "
                     "キーは無料枠のまま使われています。Google AI Studio で、API "
                     "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。目安"
                     "として、まず 500 円ほどのチャージをおすすめします。");
const QString disclaimer
    = QStringLiteral("課金はご自身の判断と責任で行ってください。料金は Google "
                     "に支払うもので、ボカペルは受け取りも管理もしていません。料金や仕"
                     "組みは Google が変更することがあります。");
const QString tierHint
    = QStringLiteral("最近の文字起こしはほとんど成功しています。Google "
                     "側の一時的な混雑とみられます。少し時間をおいて、もう一度試してください。");
const QString appWorked
    = QStringLiteral("ボカペルは録音・送信・保存まで正常に動いています。失敗したのは "
                     "Google（Gemini）側の応答です。");

TierAssessment hour(int n1h, int fail1h = 0, TierEstimate estimate = TierEstimate::unknown)
{
    return TierAssessment{estimate, n1h, fail1h, 0, n1h, fail1h};
}

const TierAssessment likelyFree = hour(3, 2, TierEstimate::likelyFree);
const TierAssessment likelyPaid{TierEstimate::likelyPaid, 3, 0, 2, 12, 1};
const TierAssessment highDaily{TierEstimate::likelyPaid, 3, 0, 2, 10, 2};

std::optional<GeminiQuotaDetails> quota(
    std::optional<QString> id, std::optional<QString> message = {})
{
    GeminiQuotaDetails details;
    details.quotaID = std::move(id);
    details.message = std::move(message);
    return details;
}

const auto freeTierQuota
    = quota(QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"));

// The arguments of `make`, defaulting to a plain first failure with no billing history.
struct Input {
    RecentAPIErrorKind kind = RecentAPIErrorKind::rateLimit();
    std::optional<GeminiQuotaDetails> quotaDetails;
    std::optional<QString> failedRecordID;
    bool escalated = false;
    bool overFreeEstimate = false;
    bool billingDismissed = false;
    std::optional<Reason> reason;
    TierAssessment assessment = hour(3);
    bool strongTier = false;

    std::optional<FailureDialogContent> make() const
    {
        return FailureDialogContent::make(kind, quotaDetails, failedRecordID, escalated,
            overFreeEstimate, billingDismissed, reason, assessment, strongTier);
    }
};

struct BillingBlock {
    std::optional<QString> title;
    std::optional<QString> message;
    bool disclaimer;
    bool escalated;
    bool tierGuidance;
};

struct ModeCase {
    const char* name;
    Input input;
    BillingBlock expected;
};

class FailureDialogBillingMode : public ::testing::TestWithParam<ModeCase> { };

const auto tierTexts = TierBillingContent::make(likelyFree);

} // namespace

TEST_P(FailureDialogBillingMode, BuildsTheBillingBlockOfItsRow)
{
    const ModeCase& c = GetParam();
    const auto content = c.input.make();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->billingTitle, c.expected.title);
    EXPECT_EQ(content->billingMessage, c.expected.message);
    EXPECT_EQ(content->billingDisclaimer,
        c.expected.disclaimer ? std::optional<QString>(disclaimer) : std::nullopt);
    EXPECT_EQ(content->escalated, c.expected.escalated);
    EXPECT_EQ(content->tierGuidance, c.expected.tierGuidance);
    EXPECT_EQ(content->links.size(), c.expected.title ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FailureDialogBillingMode,
    ::testing::Values(ModeCase{"strongFreeTier", {.quotaDetails = freeTierQuota},
                          {question, freeTierMessage, true, true, false}},
        ModeCase{"strongFreeTierFirstOfHour",
            {.quotaDetails = freeTierQuota, .assessment = hour(1, 1)},
            {required, freeTierMessage, false, false, false}},
        ModeCase{"strongRedisplay", {.reason = Reason::redisplay()},
            {question, fiveFailuresQuestion, true, true, false}},
        ModeCase{"strongRedisplayOverFreeEstimate",
            {.overFreeEstimate = true, .reason = Reason::redisplay()},
            {question, overAllowanceQuestion, true, true, false}},
        ModeCase{"strongRedisplayFirstOfHour",
            {.reason = Reason::redisplay(), .assessment = hour(1, 1)},
            {required, plainAdvice, false, false, false}},
        ModeCase{"suppressedDismissed", {.escalated = true, .billingDismissed = true},
            {std::nullopt, std::nullopt, false, false, false}},
        ModeCase{"suppressedLikelyPaid", {.escalated = true, .assessment = likelyPaid},
            {std::nullopt, std::nullopt, false, false, false}},
        ModeCase{"normalTierStrong", {.assessment = likelyFree, .strongTier = true},
            {tierTexts->title, tierTexts->message, true, true, true}},
        ModeCase{"normalTierNotStrong", {.escalated = true, .assessment = likelyFree},
            {tierTexts->title, tierTexts->message, true, false, true}},
        ModeCase{"normalTierStrongFirstOfHour",
            {.assessment = hour(1, 1, TierEstimate::likelyFree), .strongTier = true},
            {QStringLiteral("API の課金を確認してください"),
                TierBillingContent::make(hour(1, 1, TierEstimate::likelyFree))->message, true,
                false, true}},
        ModeCase{"normalEscalated", {.escalated = true},
            {question, repeatedQuestion, true, true, false}},
        ModeCase{"normalEscalatedOverFreeEstimate", {.escalated = true, .overFreeEstimate = true},
            {question, overAllowanceQuestion, true, true, false}},
        ModeCase{"normalEscalatedFirstOfHour", {.escalated = true, .assessment = hour(1, 1)},
            {required, plainAdvice, false, false, false}},
        ModeCase{"normalPlain", {}, {required, plainAdvice, false, false, false}},
        // The last 24 hours failing too often overrides both the dismissal and a paid look.
        ModeCase{"highDailyNotSuppressed", {.billingDismissed = true, .assessment = highDaily},
            {QStringLiteral("API の課金を確認してください"),
                TierBillingContent::make(highDaily)->message, true, false, true}},
        // With a high daily rate a redisplay is not strong: the normal tier texts win.
        ModeCase{"redisplayWithHighDaily", {.reason = Reason::redisplay(), .assessment = highDaily},
            {QStringLiteral("API の課金を確認してください"),
                TierBillingContent::make(highDaily)->message, true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailureDialogContent, NoPanelForAnInvalidKeyOrAnUnknownModel)
{
    for (const RecentAPIErrorKind& kind :
        {RecentAPIErrorKind::invalidAPIKey(), RecentAPIErrorKind::modelNotFound()}) {
        EXPECT_EQ(
            (Input{.kind = kind, .escalated = true, .reason = Reason::repeatedFailures()}.make()),
            std::nullopt);
    }
}

TEST(FailureDialogContent, ConfirmedFreeTierOverridesTheDismissal)
{
    const auto content = Input{.quotaDetails = freeTierQuota, .billingDismissed = true}.make();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->billingTitle, question);
    EXPECT_EQ(content->billingMessage, freeTierMessage);
    EXPECT_EQ(content->billingDisclaimer, disclaimer);
    EXPECT_TRUE(content->escalated);
    EXPECT_EQ(content->links,
        (QList<FailureDialogContent::Link>{
            {QStringLiteral("Google AI Studio で課金を設定する"),
                QUrl(QStringLiteral("https://aistudio.google.com/usage"))},
            {QStringLiteral("料金と上限を見る"),
                QUrl(QStringLiteral("https://ai.google.dev/gemini-api/docs/rate-limits"))},
        }));
}

TEST(FailureDialogContent, ServerBusyAddsTheStatusLinkOnlyWithABillingBlock)
{
    const auto withBlock = Input{.kind = RecentAPIErrorKind::serverBusy()}.make();
    ASSERT_TRUE(withBlock);
    ASSERT_EQ(withBlock->links.size(), 3);
    EXPECT_EQ(withBlock->links[2],
        (FailureDialogContent::Link{QStringLiteral("Google の稼働状況を見る"),
            QUrl(QStringLiteral("https://aistudio.google.com/status"))}));
    EXPECT_EQ(withBlock->links[2].url, ProviderWebPages::googleAIStudioStatus());

    const auto withoutBlock
        = Input{.kind = RecentAPIErrorKind::serverBusy(), .billingDismissed = true}.make();
    ASSERT_TRUE(withoutBlock);
    EXPECT_TRUE(withoutBlock->links.isEmpty());
}

TEST(FailureDialogContent, ConnectivityGetsABillingBlockOnlyWhenItAsksOrHasTierTexts)
{
    const RecentAPIErrorKind connectivity = RecentAPIErrorKind::connectivity();
    const auto plain = Input{.kind = connectivity}.make();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->billingTitle, std::nullopt);
    EXPECT_EQ(plain->billingMessage, std::nullopt);
    EXPECT_TRUE(plain->links.isEmpty());
    EXPECT_EQ(plain->cause,
        QStringLiteral("Google（Gemini）に接続できませんでした。ネット接続を確認してください。"));
    EXPECT_EQ(plain->explanation,
        QStringLiteral("ボカペルは録音・保存まで正常に動いています。Google（Gemini）までの通信がで"
                       "きませんでした。"));

    const auto asking = Input{.kind = connectivity, .escalated = true}.make();
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->billingTitle, question);
    EXPECT_EQ(asking->billingMessage, repeatedQuestion);
    EXPECT_TRUE(asking->escalated);

    const auto firstOfHour
        = Input{.kind = connectivity, .escalated = true, .assessment = hour(1, 1)}.make();
    ASSERT_TRUE(firstOfHour);
    EXPECT_EQ(firstOfHour->billingTitle, std::nullopt);
    EXPECT_FALSE(firstOfHour->escalated);

    const auto tier = Input{.kind = connectivity, .assessment = likelyFree}.make();
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->billingTitle, tierTexts->title);
    EXPECT_TRUE(tier->tierGuidance);
}

TEST(FailureDialogContent, TierHintWhenTheKeyLooksPaidAndNothingIsStrong)
{
    const auto calm = Input{.escalated = true, .assessment = likelyPaid}.make();
    ASSERT_TRUE(calm);
    EXPECT_EQ(calm->tierHint, tierHint);
    EXPECT_EQ(calm->billingTitle, std::nullopt);

    const auto redisplay = Input{.reason = Reason::redisplay(), .assessment = likelyPaid}.make();
    ASSERT_TRUE(redisplay);
    EXPECT_EQ(redisplay->tierHint, std::nullopt);
    EXPECT_EQ(redisplay->billingMessage, fiveFailuresQuestion);

    EXPECT_EQ(Input{.assessment = highDaily}.make()->tierHint, std::nullopt);
    EXPECT_EQ(Input{.assessment = likelyFree}.make()->tierHint, std::nullopt);
}

TEST(FailureDialogContent, CauseAndExplanationByKind)
{
    const struct {
        RecentAPIErrorKind kind;
        QString cause;
    } cases[] = {
        {RecentAPIErrorKind::rateLimit(),
            QStringLiteral(
                "Google（Gemini）側の回数制限に達しました。ボカペルの不具合ではありません。")},
        {RecentAPIErrorKind::serverBusy(),
            QStringLiteral("Google（Gemini）側が混み合っていて、応答が返ってきませんでした。ボカペ"
                           "ルの不具合ではありません。")},
        {RecentAPIErrorKind::blocked(QStringLiteral("PROHIBITED_CONTENT")),
            QStringLiteral("Google（Gemini）が今回の音声をブロックしました（理由: "
                           "PROHIBITED_CONTENT）。ボカペルの不具合ではありません。")},
        {RecentAPIErrorKind::blocked(QString()),
            QStringLiteral("Google（Gemini）が今回の音声をブロックしました（理由: "
                           "）。ボカペルの不具合ではありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        const auto content = Input{.kind = c.kind}.make();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->cause, c.cause);
        EXPECT_EQ(content->explanation, appWorked);
        EXPECT_EQ(content->recordingHint, std::nullopt);
    }
}

TEST(FailureDialogContent, GoogleMessageIsPrefixedAndCutAt200Characters)
{
    // Family emoji are single characters of several code points.
    const QString family = QStringLiteral("👨‍👩‍👧");
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += i % 2 ? QStringLiteral("あ") : family;
    QString first200;
    for (int i = 0; i < 200; ++i)
        first200 += i % 2 ? QStringLiteral("あ") : family;
    const struct {
        std::optional<QString> message;
        std::optional<QString> expected;
    } cases[] = {
        {long300, QStringLiteral("Google からのメッセージ: ") + first200},
        {QStringLiteral("Quota exceeded."),
            QStringLiteral("Google からのメッセージ: Quota exceeded.")},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto content = Input{.quotaDetails = quota(std::nullopt, c.message)}.make();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->googleMessage, c.expected);
    }
    EXPECT_EQ(Input{}.make()->googleMessage, std::nullopt);
}

TEST(FailureDialogContent, ActionsDependOnAKeptRecording)
{
    const auto kept = Input{.failedRecordID = QStringLiteral("2026-01-15T09:00:00")}.make();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->failedRecordID, QStringLiteral("2026-01-15T09:00:00"));
    EXPECT_EQ(kept->actions(), (QList<Action>{Action::history, Action::no, Action::yes}));
    EXPECT_EQ(Input{}.make()->actions(), QList<Action>{Action::close});

    EXPECT_EQ(allCases<Action>(),
        (QList<Action>{Action::history, Action::no, Action::yes, Action::close}));
    const struct {
        Action action;
        const char16_t* text;
        bool isDefault;
    } raw[] = {
        {Action::history, u"履歴を見る", false},
        {Action::no, u"いいえ", false},
        {Action::yes, u"はい", true},
        {Action::close, u"閉じる", true},
    };
    for (const auto& r : raw) {
        EXPECT_EQ(toString(r.action), QString::fromUtf16(r.text));
        EXPECT_EQ(fromString<Action>(QString::fromUtf16(r.text)), r.action);
        EXPECT_EQ(isDefault(r.action), r.isDefault);
    }
    EXPECT_EQ(fromString<Action>(u"OK"), std::nullopt);
}

TEST(FailureDialogContent, DetailsComeFromQuotaRepliesBlocksAndErrorBodies)
{
    const QString rateBody = QString::fromUtf8(
        test::GeminiBodies::rateLimit(QStringLiteral("PerDay-FreeTier"), QStringLiteral("30s")));
    const QString blockBody = QStringLiteral(R"({"promptFeedback":{"blockReason":"SAFETY"}})");
    const QString serverBody = QString::fromUtf8(test::GeminiBodies::error(
        503, QStringLiteral("UNAVAILABLE"), QStringLiteral("The model is overloaded.")));
    const QString bareBody = QStringLiteral(R"({"error":{"code":500}})");

    const auto rate = FailureDialogContent::details(
        GeminiError::response(GeminiHTTPErrorResponse::parse(429, rateBody)));
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->quotaID, QStringLiteral("PerDay-FreeTier"));
    EXPECT_EQ(rate->message, QStringLiteral("You exceeded your current quota."));

    EXPECT_EQ(FailureDialogContent::details(
                  GeminiError::blocked(QStringLiteral("SAFETY"), 200, blockBody)),
        quota(std::nullopt, blockBody));
    EXPECT_EQ(FailureDialogContent::details(
                  GeminiError::response(GeminiHTTPErrorResponse::parse(503, serverBody))),
        quota(std::nullopt, QStringLiteral("The model is overloaded.")));
    EXPECT_EQ(FailureDialogContent::details(
                  GeminiError::response(GeminiHTTPErrorResponse::parse(500, bareBody))),
        GeminiQuotaDetails{});
    EXPECT_EQ(
        FailureDialogContent::details(GeminiError::noTranscript(200, QString())), std::nullopt);
    EXPECT_EQ(
        FailureDialogContent::details(UrlLoadingError(UrlLoadingError::TimedOut)), std::nullopt);
}
