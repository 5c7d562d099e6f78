#pragma once

#include <QString>

namespace vocapel {

// How one quota-probe request ended.
struct QuotaProbeResponse {
    enum class Kind {
        // Refused by the rate limit; `text` is the raw error body.
        rateLimited,
        // Failed for any other reason; `text` is the failure's log text.
        failed,
        ok,
    };

    Kind kind = Kind::ok;
    QString text;

    static QuotaProbeResponse rateLimited(QString body)
    {
        return {Kind::rateLimited, std::move(body)};
    }
    static QuotaProbeResponse failed(QString message) { return {Kind::failed, std::move(message)}; }
    static QuotaProbeResponse ok() { return {Kind::ok, {}}; }

    bool operator==(const QuotaProbeResponse&) const = default;
};

// Sends one request of the quota probe. Blocks until it has ended; never throws.
class QuotaProbeClientProtocol {
public:
    virtual ~QuotaProbeClientProtocol() = default;
    virtual QuotaProbeResponse send() = 0;
};

} // namespace vocapel
