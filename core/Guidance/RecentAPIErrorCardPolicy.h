#pragma once

#include "Guidance/RecentAPIErrorCardContent.h"
#include "Providers/RecentAPIError.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrl>
#include <optional>

namespace vocapel::RecentAPIErrorCardPolicy {

// The Gemini API's rate-limit documentation.
const QUrl& rateLimitsURL();

// The card for the most recent failure (none without one). Recomputed at every draw with
// the current time, so the daily reset time stays current.
std::optional<RecentAPIErrorCardContent> content(
    const std::optional<RecentAPIError>& error, const QDateTime& now, const QTimeZone& timeZone);

} // namespace vocapel::RecentAPIErrorCardPolicy
