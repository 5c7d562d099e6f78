#include "Dictation/TranscriptionOutcome.h"

#include "Foundation/WithException.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"

namespace vocapel {

TranscriptionFailure TranscriptionFailure::of(std::exception_ptr error)
{
    TranscriptionFailure failure;
    failure.error = std::move(error);
    withException(failure.error, [&](const std::exception& thrown) {
        failure.presentation = GeminiUserErrorMessage::presentation(thrown);
    });
    return failure;
}

QString TranscriptionFailure::logDescription() const
{
    QString description;
    withException(error,
        [&](const std::exception& thrown) { description = GeminiErrorLog::description(thrown); });
    return description;
}

std::optional<RecentAPIError> TranscriptionFailure::recentError(
    const QDateTime& occurredAt, const std::optional<QString>& failedRecordTimestamp) const
{
    if (!presentation.recentErrorKind)
        return std::nullopt;
    return RecentAPIError::make(*presentation.recentErrorKind, occurredAt, failedRecordTimestamp,
        presentation.quotaDetails);
}

TranscriptionOutcome TranscriptionOutcome::answered(QString text, bool usedFallback)
{
    TranscriptionOutcome outcome;
    outcome.kind = text.isEmpty() ? Kind::empty : Kind::text;
    outcome.text = std::move(text);
    outcome.usedFallback = usedFallback;
    return outcome;
}

TranscriptionOutcome TranscriptionOutcome::failed(TranscriptionFailure failure)
{
    TranscriptionOutcome outcome;
    outcome.kind = Kind::failure;
    outcome.failure = std::move(failure);
    return outcome;
}

TranscriptionOutcome TranscriptionOutcome::failed(std::exception_ptr error)
{
    return failed(TranscriptionFailure::of(std::move(error)));
}

} // namespace vocapel
