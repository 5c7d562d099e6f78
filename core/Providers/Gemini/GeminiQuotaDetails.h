#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace vocapel {

// What a Gemini rate-limit error body says about the quota that was hit.
struct GeminiQuotaDetails {
    // The provider's own explanation (`error.message`).
    std::optional<QString> message;
    // The first quota-failure violation's id, e.g. one containing "PerDay".
    std::optional<QString> quotaID;
    // The first retry-info delay as sent, e.g. "37s".
    std::optional<QString> retryDelay;
    // Web addresses in `message`, each once, in order of first appearance.
    QList<QUrl> urls;

    // Never fails: whatever it cannot read stays absent.
    static GeminiQuotaDetails parse(const QString& body);

    bool operator==(const GeminiQuotaDetails&) const = default;
};

namespace GeminiQuotaLogDetails {

// The first quota-failure element's first violation's `quotaMetric`, for the client's
// rate-limit log line. The lookup stops at that element even when it has no metric.
std::optional<QString> quotaMetric(const QString& body);

} // namespace GeminiQuotaLogDetails

} // namespace vocapel
