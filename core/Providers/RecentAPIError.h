#pragma once

#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/RecentAPIErrorKind.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace vocapel {

// The most recent failed AI request, as the home page's card explains it. Held in memory
// only, until a later request succeeds or fails, or the user dismisses the card.
struct RecentAPIError {
    RecentAPIErrorKind kind;
    QDateTime occurredAt;
    // The time stamp of the history entry holding the failed recording, when there is one.
    std::optional<QString> failedRecordTimestamp;
    // From the quota details of a rate-limit failure: the provider's own message, the
    // quota id, the retry delay as sent and the help links.
    std::optional<QString> message;
    std::optional<QString> quotaID;
    std::optional<QString> retryDelay;
    QList<QUrl> urls;

    // The card's error with the message, quota id, retry delay and links of `details`.
    static RecentAPIError make(const RecentAPIErrorKind& kind, const QDateTime& occurredAt,
        const std::optional<QString>& failedRecordTimestamp,
        const std::optional<GeminiQuotaDetails>& details)
    {
        const GeminiQuotaDetails quota = details.value_or(GeminiQuotaDetails{});
        return RecentAPIError{kind, occurredAt, failedRecordTimestamp, quota.message, quota.quotaID,
            quota.retryDelay, quota.urls};
    }

    bool operator==(const RecentAPIError&) const = default;
};

} // namespace vocapel
