#include "Guidance/TierBillingContent.h"
#include "History/UsageCardPolicy.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TierAssessment assessment(
    TierEstimate estimate, int n1h, int fail1h, qint64 today, int n24h, int fail24h)
{
    return TierAssessment{estimate, n1h, fail1h, today, n24h, fail24h};
}

} // namespace

TEST(TierAssessment, BillingPercentageQuotesTheRightWindowRoundedHalfAwayFromZero)
{
    const struct {
        TierAssessment a;
        int percent;
    } cases[] = {
        {{}, 0}, {assessment(TierEstimate::likelyFree, 8, 1, 0, 8, 1), 13}, // 12.5
        {assessment(TierEstimate::likelyFree, 3, 2, 0, 3, 2), 67},
        {assessment(TierEstimate::unknown, 3, 1, 0, 10, 2), 20}, // 24 hours
        {assessment(TierEstimate::unknown, 3, 1, 0, 10, 1), 33}, // falls back to the hour
        {assessment(TierEstimate::unknown, 0, 0, 0, 10, 1), 0},
        {assessment(TierEstimate::unknown, 2, 1, 0, 40, 7), 50}, // 7 of 40 is below a fifth
        {assessment(TierEstimate::unknown, 2, 1, 0, 40, 9), 23}, // 22.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(c.a.billingPercentage(), c.percent);
    }
}

TEST(TierEstimate, RawValuesAndGuidance)
{
    EXPECT_EQ(toString(TierEstimate::freeTierLimited), "freeTierLimited");
    EXPECT_EQ(normalized<TierEstimate>(u"likelyPaid"), TierEstimate::likelyPaid);
    EXPECT_EQ(normalized<TierEstimate>(u"paid"), TierEstimate::unknown);
    EXPECT_TRUE(needsBillingGuidance(TierEstimate::likelyFree));
    EXPECT_TRUE(needsBillingGuidance(TierEstimate::freeTierLimited));
    EXPECT_FALSE(needsBillingGuidance(TierEstimate::unknown));
    EXPECT_FALSE(needsBillingGuidance(TierEstimate::likelyPaid));
}

TEST(TierBillingContent, ChecksBillingWhenTheKeyLooksFree)
{
    const auto content
        = TierBillingContent::make(assessment(TierEstimate::likelyFree, 3, 2, 1, 3, 2));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->title, QStringLiteral("API の課金を確認してください"));
    EXPECT_EQ(content->message,
        QStringLiteral(
            "直近 1 時間の文字起こし 3 回のうち 2 回が、Google 側のエラーで失敗しています（失敗率 "
            "67%）。ボカペルの判定では、この API "
            "キーは無料枠のまま使われている可能性が高いです。課金していない API "
            "キーでは、ほとんど動きません。Google AI Studio で API "
            "の課金を確認してください。目安として、まず 500 円ほどのチャージをおすすめします。"));
}

TEST(TierBillingContent, TellsTheFreeTierIsUsedUp)
{
    const auto content
        = TierBillingContent::make(assessment(TierEstimate::freeTierLimited, 4, 3, 7, 4, 3));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->title, QStringLiteral("Google の無料枠の制限に達しています"));
    EXPECT_EQ(content->message,
        QStringLiteral("今日はすでに 7 回使っていて、直近 1 時間の失敗率は 75% です。Google の API "
                       "の無料枠（1 日 5 回程度）が終わり、Google "
                       "に制限されている状態です。課金しないと、これ以上はほとんど文字起こしできま"
                       "せん。Google AI Studio で、API "
                       "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてください。目"
                       "安として、まず 500 円ほどのチャージをおすすめします。"));
}

TEST(TierBillingContent, PicksTheTextByEstimateAndTheDailyRule)
{
    const QString check = QStringLiteral("API の課金を確認してください");
    const QString limit = QStringLiteral("Google の無料枠の制限に達しています");
    const struct {
        const char* name;
        TierAssessment a;
        std::optional<QString> title;
        QString opening;
    } cases[] = {
        {"unknownHighDaily", assessment(TierEstimate::unknown, 0, 0, 2, 12, 3), check,
            QStringLiteral(
                "直近 24 時間の文字起こし 12 回のうち 3 回が、Google 側のエラーで失敗して"
                "います（失敗率 25%）。")},
        {"paidHighDaily", assessment(TierEstimate::likelyPaid, 0, 0, 2, 10, 2), check,
            QStringLiteral("直近 24 時間の文字起こし 10 回のうち 2 回が")},
        {"limitedHighDaily", assessment(TierEstimate::freeTierLimited, 2, 2, 6, 10, 5), limit,
            QStringLiteral("今日はすでに 6 回使っていて、直近 24 時間の失敗率は 50% です。")},
        {"paidLowDaily", assessment(TierEstimate::likelyPaid, 0, 0, 2, 10, 1), std::nullopt, {}},
        {"unknownLowDaily", assessment(TierEstimate::unknown, 1, 1, 2, 1, 1), std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = TierBillingContent::make(c.a);
        ASSERT_EQ(content.has_value(), c.title.has_value());
        if (!content)
            continue;
        EXPECT_EQ(content->title, *c.title);
        EXPECT_TRUE(content->message.startsWith(c.opening)) << content->message.toStdString();
    }
}

TEST(UsageCardPolicy, BarNoteAndWarningFollowTodaysCount)
{
    const QString warning = QStringLiteral("Google の無料枠で文字起こしできるのは、1 日 5 "
                                           "回程度です。今日はそれを超えました。課金していない API "
                                           "キーでは、この先はエラーが頻発して、ほとんど動きません"
                                           "。Google AI Studio で API の課金を設定してください。");
    const struct {
        qint64 today;
        QString caption;
        qint64 value;
        bool warns;
    } cases[] = {
        {0, QStringLiteral("Google の無料枠の目安　0 / 5 回（今日）"), 0, false},
        {4, QStringLiteral("Google の無料枠の目安　4 / 5 回（今日）"), 4, false},
        {5, QStringLiteral("Google の無料枠の目安　5 / 5 回（今日）"), 5, true},
        {9, QStringLiteral("Google の無料枠の目安　9 / 5 回（今日）"), 5, true},
        {-1, QStringLiteral("Google の無料枠の目安　-1 / 5 回（今日）"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        const UsageCardContent content = UsageCardPolicy::content(c.today);
        EXPECT_EQ(content.bars, (QList<UsageBarContent>{{c.caption, c.value, 5}}));
        EXPECT_EQ(content.notes,
            QStringList{
                QStringLiteral("Google の無料枠で文字起こしできるのは、1 日 5 "
                               "回程度です。それ以上はエラーが頻発するため、課金が必要です。アプリ"
                               "内のカウントは目安で、実際の使用量は Google 側の表示が正です")});
        EXPECT_EQ(content.googleFreeTierWarning,
            c.warns ? std::optional<QString>(warning) : std::nullopt);
    }
}
