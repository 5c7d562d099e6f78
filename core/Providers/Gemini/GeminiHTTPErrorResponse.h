#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// The error body of a Gemini HTTP failure (status outside 200-299).
struct GeminiHTTPErrorResponse {
    int httpStatus = 0;
    // `error.code` as text: a number in decimal (true and false read as 1 and 0), or a string.
    std::optional<QString> code;
    // `error.status`, e.g. "RESOURCE_EXHAUSTED".
    std::optional<QString> status;
    // `error.message`.
    std::optional<QString> message;
    // The whole body as received.
    QString rawBody;

    // Never fails: fields it cannot find stay absent.
    static GeminiHTTPErrorResponse parse(int httpStatus, const QString& body);

    bool operator==(const GeminiHTTPErrorResponse&) const = default;
};

} // namespace vocapel
