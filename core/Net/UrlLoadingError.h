#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A transport failure of one HTTP or WebSocket exchange, carrying the URL-loading
// error code. Its description is built from the code alone: the request's URL (which
// may hold an API key) never reaches the text.
class UrlLoadingError : public LocalizedError {
public:
    enum Code : int {
        Unknown = -1,
        Cancelled = -999,
        TimedOut = -1001,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        DNSLookupFailed = -1006,
        NotConnectedToInternet = -1009,
    };

    explicit UrlLoadingError(int code)
        : m_code(code)
    {
    }

    int code() const { return m_code; }
    QString description() const override;

    // The codes after which one automatic resend is allowed (a connection that never
    // reached the server or was lost on the way).
    static bool isRetryableConnectionCode(int code);

private:
    int m_code;
};

} // namespace vocapel
