#include "APIKeyTestOutcome.h"

namespace vocapel {

QString toString(APIKeyTestOutcome outcome)
{
    switch (outcome) {
    case APIKeyTestOutcome::ok:
        return QStringLiteral("ok");
    case APIKeyTestOutcome::okRateLimited:
        return QStringLiteral("okRateLimited");
    case APIKeyTestOutcome::invalidKey:
        return QStringLiteral("invalidKey");
    case APIKeyTestOutcome::modelUnavailable:
        return QStringLiteral("modelUnavailable");
    case APIKeyTestOutcome::noPermission:
        return QStringLiteral("noPermission");
    case APIKeyTestOutcome::serverBusy:
        return QStringLiteral("serverBusy");
    case APIKeyTestOutcome::network:
        return QStringLiteral("network");
    case APIKeyTestOutcome::unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

} // namespace vocapel
