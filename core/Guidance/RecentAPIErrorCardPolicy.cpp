#include "RecentAPIErrorCardPolicy.h"

#include "Providers/Gemini/GeminiQuotaPresentation.h"
#include "Providers/ProviderWebPages.h"

#include <QStringList>

namespace vocapel::RecentAPIErrorCardPolicy {
namespace {

std::optional<QString> quotaDetailsLine(const std::optional<QString>& quotaID,
    const std::optional<QString>& retryDelay, const QDateTime& now, const QTimeZone& timeZone)
{
    QStringList parts;
    if (quotaID)
        parts.append(QStringLiteral("quotaId: ") + *quotaID);
    if (retryDelay)
        parts.append(QStringLiteral("retryDelay: ") + *retryDelay);
    if (parts.isEmpty())
        return std::nullopt;
    QString line = parts.join(QStringLiteral("／"));
    if (quotaID && quotaID->contains(QLatin1String("PerDay"), Qt::CaseInsensitive)) {
        line += QStringLiteral("（1 日あたりの上限です。太平洋時間 0 時＝ローカル ")
            + GeminiQuotaPresentation::dailyResetTime(now, timeZone)
            + QStringLiteral(" にリセット）");
    }
    return line;
}

RecentAPIErrorCardContent rateLimitContent(
    const RecentAPIError& error, const QDateTime& now, const QTimeZone& timeZone)
{
    QList<RecentAPIErrorCardAction> actions{
        RecentAPIErrorCardAction::openURL(QStringLiteral("料金と上限を見る"), rateLimitsURL())};
    for (const QUrl& url : error.urls)
        actions.append(RecentAPIErrorCardAction::openURL(url.toString(QUrl::FullyEncoded), url));
    return RecentAPIErrorCardContent(QStringLiteral("Gemini API 側で制限がかかっています"),
        QStringLiteral("ボカペルの不具合ではなく、Google Gemini API がこのキー（プロジェクト）への"
                       "リクエストを断っています。理由は下の Google からのメッセージのとおりです"),
        error.message, quotaDetailsLine(error.quotaID, error.retryDelay, now, timeZone), actions);
}

} // namespace

const QUrl& rateLimitsURL()
{
    static const QUrl url = ProviderWebPages::geminiRateLimits();
    return url;
}

std::optional<RecentAPIErrorCardContent> content(
    const std::optional<RecentAPIError>& error, const QDateTime& now, const QTimeZone& timeZone)
{
    if (!error)
        return std::nullopt;
    using Type = RecentAPIErrorKind::Type;
    switch (error->kind.type) {
    case Type::rateLimit:
        return rateLimitContent(*error, now, timeZone);
    case Type::invalidAPIKey:
        return RecentAPIErrorCardContent(QStringLiteral("APIキーが無効です"),
            QStringLiteral("キーの値が間違っているか、無効化されています"),
            RecentAPIErrorCardAction::openSettings(QStringLiteral("設定を開く")));
    case Type::modelNotFound:
        return RecentAPIErrorCardContent(QStringLiteral("モデル名が見つかりません"),
            QStringLiteral("設定のモデルを確認してください（「デフォルト」に戻すと直ります）"),
            RecentAPIErrorCardAction::openSettings(QStringLiteral("設定を開く")));
    case Type::serverBusy:
        return RecentAPIErrorCardContent(QStringLiteral("Google（Gemini）側が混雑・障害中です"),
            QStringLiteral("ボカペルの不具合ではありません。Google のサーバーが一時的に応答できない"
                           "状態です。数分おいてから、履歴の「再文字起こし」でやり直せます"),
            RecentAPIErrorCardAction::openURL(QStringLiteral("Google の稼働状況を見る"),
                ProviderWebPages::googleServiceStatus()));
    case Type::connectivity:
        return RecentAPIErrorCardContent(QStringLiteral("通信できませんでした"),
            QStringLiteral("ネット接続を確認してください。録音は履歴に残っているので、"
                           "つながってから「再文字起こし」できます"),
            std::nullopt);
    case Type::blocked:
        return RecentAPIErrorCardContent(QStringLiteral("Gemini が入力をブロックしました"),
            QStringLiteral("Gemini API が今回の音声とプロンプトをブロックしました（理由: ")
                + error->kind.reason
                + QStringLiteral("）。ボカペルの不具合ではなく、Gemini 側の判定です。"
                                 "時間をおいて履歴から再文字起こしすると通ることが多いです"),
            std::nullopt);
    }
    return std::nullopt;
}

} // namespace vocapel::RecentAPIErrorCardPolicy
