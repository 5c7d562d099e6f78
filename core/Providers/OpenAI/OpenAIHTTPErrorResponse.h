#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// The error body of an OpenAI HTTP failure. Only JSON strings are read: a numeric
// `error.code` counts as absent.
struct OpenAIHTTPErrorResponse {
    int httpStatus = 0;
    // `error.type`, e.g. "insufficient_quota".
    std::optional<QString> type;
    // `error.code`, e.g. "invalid_api_key".
    std::optional<QString> code;
    // `error.message`.
    std::optional<QString> message;
    // The whole body as received.
    QString rawBody;

    // Never fails: fields it cannot find stay absent.
    static OpenAIHTTPErrorResponse parse(int httpStatus, const QString& body);

    bool operator==(const OpenAIHTTPErrorResponse&) const = default;
};

} // namespace vocapel
