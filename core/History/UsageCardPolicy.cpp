#include "History/UsageCardPolicy.h"

#include "Foundation/LogNumbers.h"

#include <algorithm>

namespace vocapel::UsageCardPolicy {

UsageCardContent content(qint64 todayRequests)
{
    constexpr qint64 limit = estimatedGoogleFreeRequestsPerDay;
    UsageCardContent result;
    // The caption ends the prefix with an ideographic space.
    result.bars.append(UsageBarContent{QStringLiteral("Google の無料枠の目安\u3000")
            + LogNumbers::decimal(todayRequests) + QStringLiteral(" / ")
            + LogNumbers::decimal(limit) + QStringLiteral(" 回（今日）"),
        std::clamp<qint64>(todayRequests, 0, limit), limit});
    result.notes.append(QStringLiteral(
        "Google の無料枠で文字起こしできるのは、1 日 5 回程度です。それ以上はエラーが頻発するため、"
        "課金が必要です。アプリ内のカウントは目安で、実際の使用量は Google 側の表示が正です"));
    if (todayRequests >= limit)
        result.googleFreeTierWarning = QStringLiteral(
            "Google の無料枠で文字起こしできるのは、1 日 5 回程度です。今日はそれを超えました。課金"
            "していない API キーでは、この先はエラーが頻発して、ほとんど動きません。Google AI "
            "Studio で API の課金を設定してください。");
    return result;
}

} // namespace vocapel::UsageCardPolicy
