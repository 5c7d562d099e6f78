#pragma once

#include "Providers/Gemini/GeminiQuotaDetails.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vocapel::GeminiQuotaPresentation {

// The floating bar's second line when the failed recording was kept in the history.
const QString& keptRecordingText();

// "HH:mm" in `timeZone` of the next Pacific midnight after `now` (when the provider
// resets daily quotas). A `now` exactly at Pacific midnight gives the following one.
QString dailyResetTime(const QDateTime& now, const QTimeZone& timeZone);

// The floating bar's second line after a rate-limit failure, or none.
std::optional<QString> barHint(const GeminiQuotaDetails& details, bool recordingWasRetained);

} // namespace vocapel::GeminiQuotaPresentation
