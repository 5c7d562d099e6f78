#pragma once

#include <QString>
#include <optional>

namespace vocapel {

struct OpenAIGenerateResult {
    // The text to use: the formatted text, or the transcript when no formatting was due or
    // it failed.
    QString text;
    // The transcription, trimmed.
    QString transcript;
    // Why the formatting step failed (e.g. "http=429 code=rate_limit_exceeded"); none when
    // it succeeded or was not due. When set, `text` equals `transcript`.
    std::optional<QString> formattingError;

    bool operator==(const OpenAIGenerateResult&) const = default;
};

} // namespace vocapel
