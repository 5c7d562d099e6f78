#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// One bar of the home page's usage card.
struct UsageBarContent {
    // The caption with the numbers.
    QString title;
    // Between 0 and `limit`.
    qint64 value = 0;
    qint64 limit = 0;

    bool operator==(const UsageBarContent&) const = default;
};

// What the home page's usage card shows.
struct UsageCardContent {
    QList<UsageBarContent> bars;
    QStringList notes;
    // Once today's requests reach the estimated free allowance.
    std::optional<QString> googleFreeTierWarning;

    bool operator==(const UsageCardContent&) const = default;
};

namespace UsageCardPolicy {

// The audio transcriptions a day the provider's free tier is assumed to allow.
constexpr qint64 estimatedGoogleFreeRequestsPerDay = 5;

UsageCardContent content(qint64 todayRequests);

} // namespace UsageCardPolicy

} // namespace vocapel
