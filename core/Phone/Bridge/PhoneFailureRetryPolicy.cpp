#include "PhoneFailureRetryPolicy.h"

namespace vocapel::PhoneFailureRetryPolicy {

bool isRetryable(const std::optional<QString>& kind, const QString& mode, bool audioSaved)
{
    if (!audioSaved)
        return false;
    if (mode == u"edit")
        return false;
    if (!kind)
        return true;
    return *kind == u"serverBusy" || *kind == u"connectivity" || *kind == u"rateLimit"
        || *kind == u"unknown";
}

} // namespace vocapel::PhoneFailureRetryPolicy
