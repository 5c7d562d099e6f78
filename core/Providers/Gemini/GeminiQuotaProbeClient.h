#pragma once

#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Gemini/QuotaProbeClientProtocol.h"

#include <mutex>

namespace vocapel {

// The quota probe's requests, made through a Gemini client. A 429, or an error whose
// status is "RESOURCE_EXHAUSTED", counts as rate-limited; any other failure is reported
// with its log text (which never holds the request's URL).
class GeminiQuotaProbeClient final : public QuotaProbeClientProtocol {
public:
    // `client` must outlive this object.
    GeminiQuotaProbeClient(
        GeminiClient& client, QString model, QString apiKey, GeminiGenerateContext context);

    QuotaProbeResponse send() override;

private:
    GeminiClient& m_client;
    QString m_model;
    QString m_apiKey;
    GeminiGenerateContext m_context;
    std::mutex m_lock; // one request at a time
};

} // namespace vocapel
