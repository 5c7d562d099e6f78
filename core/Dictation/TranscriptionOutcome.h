#pragma once

#include "Providers/GeminiUserErrorPresentation.h"
#include "Providers/RecentAPIError.h"

#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

namespace vocapel {

// A failed transcription: the error, and what the user is told about it.
struct TranscriptionFailure {
    std::exception_ptr error;
    // `GeminiUserErrorMessage::presentation` of the error (it maps OpenAI errors too).
    GeminiUserErrorPresentation presentation;

    // An error of any type; one that is no std::exception is presented as an unknown error.
    static TranscriptionFailure of(std::exception_ptr error);

    // The error's text for the log (`GeminiErrorLog::description`).
    QString logDescription() const;
    // The home page's card for this failure; none when the presentation names no kind.
    std::optional<RecentAPIError> recentError(
        const QDateTime& occurredAt, const std::optional<QString>& failedRecordTimestamp) const;
};

// What one transcription request came to.
struct TranscriptionOutcome {
    enum class Kind {
        // The service answered and text is left after the dictionary's forced replacements.
        text,
        // The service answered, but nothing is left of the text.
        empty,
        // No usable answer: the request failed, or a formatting step failed where the
        // road allows no fallback.
        failure,
    };

    Kind kind = Kind::empty;
    // For `text`.
    QString text;
    // For `text` and `empty`: the plain transcript stood in for a failed OpenAI formatting
    // step.
    bool usedFallback = false;
    // For `failure`.
    std::optional<TranscriptionFailure> failure;

    // `text`, or `empty` when `text` is empty.
    static TranscriptionOutcome answered(QString text, bool usedFallback);
    static TranscriptionOutcome failed(TranscriptionFailure failure);
    static TranscriptionOutcome failed(std::exception_ptr error);

    bool isText() const { return kind == Kind::text; }
    bool isEmpty() const { return kind == Kind::empty; }
    bool isFailure() const { return kind == Kind::failure; }
};

} // namespace vocapel
