#include "Guidance/BillingEscalation.h"

#include "Net/UrlLoadingError.h"

namespace vocapel::BillingEscalation {

bool counts(const std::optional<RecentAPIErrorKind>& kind, const std::exception* error)
{
    // A stopped request ends with a URL-loading cancellation; no other cancellation error
    // reaches the callers, since a stopped retry wait ends with the first attempt's error.
    const auto* loading = dynamic_cast<const UrlLoadingError*>(error);
    if (loading && loading->code() == UrlLoadingError::Cancelled)
        return false;
    if (kind
        && (kind->type == RecentAPIErrorKind::Type::rateLimit
            || kind->type == RecentAPIErrorKind::Type::serverBusy))
        return true;
    return loading && loading->code() == UrlLoadingError::TimedOut;
}

std::optional<QString> freeTierQuotaID(
    const RecentAPIErrorKind& kind, const std::optional<GeminiQuotaDetails>& quotaDetails)
{
    if (kind.type != RecentAPIErrorKind::Type::rateLimit || !quotaDetails || !quotaDetails->quotaID)
        return std::nullopt;
    const QString& quotaID = *quotaDetails->quotaID;
    if (!quotaID.contains(QLatin1String("FreeTier"), Qt::CaseInsensitive))
        return std::nullopt;
    return quotaID;
}

} // namespace vocapel::BillingEscalation
