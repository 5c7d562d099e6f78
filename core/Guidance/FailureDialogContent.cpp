#include "Guidance/FailureDialogContent.h"

#include "Foundation/TextSupport.h"
#include "Guidance/BillingEscalation.h"
#include "Guidance/TierBillingContent.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/ProviderWebPages.h"

namespace vocapel {
namespace {

using Type = RecentAPIErrorKind::Type;

constexpr qsizetype googleMessageLength = 200;

const QString& applicationWorked()
{
    static const QString text = QStringLiteral(
        "ボカペルは録音・送信・保存まで正常に動いています。失敗したのは Google（Gemini）"
        "側の応答です。");
    return text;
}

QString causeText(const RecentAPIErrorKind& kind)
{
    switch (kind.type) {
    case Type::rateLimit:
        return QStringLiteral(
            "Google（Gemini）側の回数制限に達しました。ボカペルの不具合ではありません。");
    case Type::serverBusy:
        return QStringLiteral(
            "Google（Gemini）側が混み合っていて、応答が返ってきませんでした。ボカペル"
            "の不具合ではありません。");
    case Type::blocked:
        return QStringLiteral("Google（Gemini）が今回の音声をブロックしました（理由: ")
            + kind.reason + QStringLiteral("）。ボカペルの不具合ではありません。");
    case Type::connectivity:
        return QStringLiteral(
            "Google（Gemini）に接続できませんでした。ネット接続を確認してください。");
    case Type::invalidAPIKey:
    case Type::modelNotFound:
        break;
    }
    return {};
}

QString explanationText(const RecentAPIErrorKind& kind)
{
    if (kind.type == Type::connectivity)
        return QStringLiteral(
            "ボカペルは録音・保存まで正常に動いています。Google（Gemini）までの通信が"
            "できませんでした。");
    return applicationWorked();
}

const QString& billingRequired()
{
    static const QString text = QStringLiteral("API の課金が必要です");
    return text;
}

const QString& billingQuestion()
{
    static const QString text = QStringLiteral("API に課金していますか？");
    return text;
}

// The plain advice.
const QString& freeAllowanceMessage()
{
    static const QString text
        = QStringLiteral("Google の無料枠の API キーで文字起こしできるのは、1 日 5 "
                         "回程度です。それ以上はエラーが頻発"
                         "して、ほとんど動きません。Google AI Studio で、API "
                         "キーのプロジェクトに課金（お支払い方法の"
                         "登録とチャージ）をしてください。");
    return text;
}

// The question after repeated failures.
const QString& repeatedFailuresMessage()
{
    static const QString text = QStringLiteral("5 分以内に 3 回失敗しました。Google の無料枠の API "
                                               "キーのままだと、このエラーが続いて、ほと"
                                               "んど使えないことがあります。Google AI Studio "
                                               "で、API キーのプロジェクトに課金（お支払い方法"
                                               "の登録とチャージ）をしてください。目安として、まず "
                                               "500 円ほどのチャージをおすすめします。");
    return text;
}

// The question once the day's requests passed the free allowance.
const QString& overFreeEstimateMessage()
{
    static const QString text
        = QStringLiteral("今日は Google の無料枠の目安（1 日 5 回程度）を超えています。API "
                         "に課金していない場合、この"
                         "エラーが続いて、ほとんど使えないことがあります。Google AI Studio で、API "
                         "キーのプロジェクト"
                         "に課金（お支払い方法の登録とチャージ）をしてください。目安として、まず "
                         "500 円ほどのチャージ"
                         "をおすすめします。");
    return text;
}

// The provider named a free-tier quota.
const QString& freeTierConfirmedMessage()
{
    static const QString text
        = QStringLiteral("Google から「無料枠の上限に達した」という返事が来ました。この API "
                         "キーは無料枠のまま使われて"
                         "います。Google AI Studio で、API "
                         "キーのプロジェクトに課金（お支払い方法の登録とチャージ）を"
                         "してください。目安として、まず 500 円ほどのチャージをおすすめします。");
    return text;
}

const QString& disclaimer()
{
    static const QString text
        = QStringLiteral("課金はご自身の判断と責任で行ってください。料金は Google "
                         "に支払うもので、ボカペルは受け取りも"
                         "管理もしていません。料金や仕組みは Google が変更することがあります。");
    return text;
}

const QString& mostlySucceedingHint()
{
    static const QString text = QStringLiteral("最近の文字起こしはほとんど成功しています。Google "
                                               "側の一時的な混雑とみられます。少し時間をお"
                                               "いて、もう一度試してください。");
    return text;
}

QList<FailureDialogContent::Link> billingLinks(const RecentAPIErrorKind& kind)
{
    QList<FailureDialogContent::Link> links{
        {QStringLiteral("Google AI Studio で課金を設定する"),
            ProviderWebPages::googleAIStudioUsage()},
        {QStringLiteral("料金と上限を見る"), ProviderWebPages::geminiRateLimits()},
    };
    if (kind.type == Type::serverBusy)
        links.append(
            {QStringLiteral("Google の稼働状況を見る"), ProviderWebPages::googleAIStudioStatus()});
    return links;
}

} // namespace

QList<FailureDialogContent::Action> FailureDialogContent::actions() const
{
    if (failedRecordID)
        return {Action::history, Action::no, Action::yes};
    return {Action::close};
}

std::optional<GeminiQuotaDetails> FailureDialogContent::details(const std::exception& error)
{
    GeminiUserErrorPresentation presentation = GeminiUserErrorMessage::presentation(error);
    if (presentation.quotaDetails)
        return std::move(presentation.quotaDetails);
    const auto* gemini = dynamic_cast<const GeminiError*>(&error);
    if (!gemini)
        return std::nullopt;
    GeminiQuotaDetails details;
    if (gemini->kind() == GeminiError::Kind::blocked)
        details.message = gemini->responseBody();
    else if (gemini->kind() == GeminiError::Kind::response)
        details.message = gemini->httpErrorResponse().message;
    else
        return std::nullopt;
    return details;
}

std::optional<FailureDialogContent> FailureDialogContent::make(const RecentAPIErrorKind& kind,
    const std::optional<GeminiQuotaDetails>& quotaDetails,
    const std::optional<QString>& failedRecordID, bool escalated, bool overFreeEstimate,
    bool billingDismissed, const std::optional<BillingEscalationReason>& reason,
    const TierAssessment& assessment, bool strongTier)
{
    if (kind.type == Type::invalidAPIKey || kind.type == Type::modelNotFound)
        return std::nullopt;

    const bool freeTier = BillingEscalation::freeTierQuotaID(kind, quotaDetails).has_value();
    const bool redisplay = reason && reason->kind == BillingEscalationReason::Kind::redisplay;
    const bool high = assessment.hasHighDailyFailureRate();
    const bool likelyPaid = assessment.estimate == TierEstimate::likelyPaid;
    const bool firstOfHour = assessment.n1h == 1;

    // The billing mode: strong when the provider confirmed the free tier or failures
    // returned after a dismissal; suppressed while the user dismissed the guidance or the
    // key looks paid, unless the last 24 hours failed too often; normal otherwise.
    const bool strong = freeTier || (redisplay && !high);
    const bool suppressed = !strong && !high && (billingDismissed || likelyPaid);
    bool ask = false;
    std::optional<TierBillingContent> tier;
    if (strong) {
        ask = !firstOfHour;
    } else if (!suppressed) {
        tier = TierBillingContent::make(assessment);
        ask = !firstOfHour && (tier ? strongTier : escalated);
    }

    FailureDialogContent content;
    content.cause = causeText(kind);
    content.explanation = explanationText(kind);
    content.failedRecordID = failedRecordID;

    const bool hasBillingBlock
        = !suppressed && (kind.type != Type::connectivity || ask || tier.has_value());
    if (hasBillingBlock) {
        QString title = ask ? billingQuestion() : billingRequired();
        QString message = ask
            ? (overFreeEstimate ? overFreeEstimateMessage() : repeatedFailuresMessage())
            : freeAllowanceMessage();
        if (tier) {
            title = tier->title;
            message = tier->message;
        }
        if (freeTier)
            message = freeTierConfirmedMessage();
        else if (redisplay && !high)
            message.replace(QStringLiteral("5 分以内に 3 回失敗しました。"),
                QStringLiteral("5 分以内に 5 回失敗しました。"));
        content.billingTitle = title;
        content.billingMessage = message;
        if (ask || tier)
            content.billingDisclaimer = disclaimer();
        content.links = billingLinks(kind);
        content.escalated = ask;
        content.tierGuidance = tier.has_value();
    }

    if (quotaDetails && quotaDetails->message && !quotaDetails->message->isEmpty())
        content.googleMessage = QStringLiteral("Google からのメッセージ: ")
            + TextSupport::prefixGraphemes(*quotaDetails->message, googleMessageLength);
    if (likelyPaid && !strong && !high)
        content.tierHint = mostlySucceedingHint();
    return content;
}

} // namespace vocapel
