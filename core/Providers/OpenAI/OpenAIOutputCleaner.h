#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// Strips the wrappers chat models put around formatted text although they are told not to:
// a code fence, a JSON object or string, one pair of quotation marks, a short
// acknowledgement line. Pure and thread-safe.
namespace OpenAIOutputCleaner {

struct Result {
    // The cleaned text, possibly empty.
    QString text;
    // The names of the steps that changed something ("fence", "json", "quotes",
    // "preamble"), joined by "+" in that order; none when nothing was removed.
    std::optional<QString> unwrapped;

    bool operator==(const Result&) const = default;
};

Result clean(const QString& content);

} // namespace OpenAIOutputCleaner

} // namespace vocapel
