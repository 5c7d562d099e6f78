#pragma once

#include <QString>
#include <QtGlobal>

namespace vocapel {

// Why a billing-related failure asks the user about billing.
struct BillingEscalationReason {
    enum class Kind {
        // The rate-limit reply named a free-tier quota (`quotaID`).
        freeTierConfirmed,
        // The day's requests, the failed one included, reached the free allowance (`today`).
        overFreeEstimate,
        // Too many failures in the last 24 hours, or an estimate that calls for guidance.
        freeTierSuspected,
        // 5 failures within 300 s although the guidance was dismissed or the key looks paid.
        redisplay,
        // 3 failures within 300 s.
        repeatedFailures,
    };

    Kind kind = Kind::repeatedFailures;
    QString quotaID;
    qint64 today = 0;

    static BillingEscalationReason freeTierConfirmed(QString quotaID)
    {
        return {Kind::freeTierConfirmed, std::move(quotaID), 0};
    }
    static BillingEscalationReason overFreeEstimate(qint64 today)
    {
        return {Kind::overFreeEstimate, {}, today};
    }
    static BillingEscalationReason freeTierSuspected() { return {Kind::freeTierSuspected, {}, 0}; }
    static BillingEscalationReason redisplay() { return {Kind::redisplay, {}, 0}; }
    static BillingEscalationReason repeatedFailures() { return {Kind::repeatedFailures, {}, 0}; }

    bool operator==(const BillingEscalationReason&) const = default;
};

} // namespace vocapel
