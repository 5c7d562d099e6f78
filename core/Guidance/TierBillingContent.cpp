#include "Guidance/TierBillingContent.h"

#include "Foundation/LogNumbers.h"

namespace vocapel {
namespace {

TierBillingContent checkBilling(const TierAssessment& a)
{
    const bool daily = a.hasHighDailyFailureRate();
    return {QStringLiteral("API の課金を確認してください"),
        QStringLiteral("直近 ") + (daily ? QStringLiteral("24") : QStringLiteral("1"))
            + QStringLiteral(" 時間の文字起こし ") + LogNumbers::decimal(daily ? a.n24h : a.n1h)
            + QStringLiteral(" 回のうち ") + LogNumbers::decimal(daily ? a.fail24h : a.fail1h)
            + QStringLiteral(" 回が、Google 側のエラーで失敗しています（失敗率 ")
            + LogNumbers::decimal(a.billingPercentage())
            + QStringLiteral("%）。ボカペルの判定では、この API "
                             "キーは無料枠のまま使われている可能性が高いです。課金していない API "
                             "キーでは、ほとんど動きません。Google AI Studio で API "
                             "の課金を確認してください。目安として、まず 500 "
                             "円ほどのチャージをおすすめします。")};
}

TierBillingContent limitReached(const TierAssessment& a)
{
    const bool daily = a.hasHighDailyFailureRate();
    return {QStringLiteral("Google の無料枠の制限に達しています"),
        QStringLiteral("今日はすでに ") + LogNumbers::decimal(a.today)
            + QStringLiteral(" 回使っていて、直近 ")
            + (daily ? QStringLiteral("24") : QStringLiteral("1"))
            + QStringLiteral(" 時間の失敗率は ") + LogNumbers::decimal(a.billingPercentage())
            + QStringLiteral("% です。Google の API の無料枠（1 日 5 回程度）が終わり、Google "
                             "に制限されている状態です。課金しないと、これ以上はほとんど文字起こし"
                             "できません。Google AI Studio で、API "
                             "キーのプロジェクトに課金（お支払い方法の登録とチャージ）をしてくださ"
                             "い。目安として、まず 500 円ほどのチャージをおすすめします。")};
}

} // namespace

std::optional<TierBillingContent> TierBillingContent::make(const TierAssessment& assessment)
{
    if (assessment.estimate == TierEstimate::freeTierLimited)
        return limitReached(assessment);
    if (assessment.hasHighDailyFailureRate() || assessment.estimate == TierEstimate::likelyFree)
        return checkBilling(assessment);
    return std::nullopt;
}

} // namespace vocapel
