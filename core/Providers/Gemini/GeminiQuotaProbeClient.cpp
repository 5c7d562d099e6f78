#include "GeminiQuotaProbeClient.h"

#include "Providers/Gemini/GeminiError.h"
#include "Providers/GeminiErrorLog.h"

namespace vocapel {

GeminiQuotaProbeClient::GeminiQuotaProbeClient(
    GeminiClient& client, QString model, QString apiKey, GeminiGenerateContext context)
    : m_client(client)
    , m_model(std::move(model))
    , m_apiKey(std::move(apiKey))
    , m_context(std::move(context))
{
}

QuotaProbeResponse GeminiQuotaProbeClient::send()
{
    std::lock_guard lock(m_lock);
    try {
        m_client.generateQuotaProbe(m_model, m_apiKey, m_context);
        return QuotaProbeResponse::ok();
    } catch (const GeminiError& error) {
        if (error.kind() == GeminiError::Kind::response) {
            const GeminiHTTPErrorResponse& response = error.httpErrorResponse();
            if (response.httpStatus == 429
                || response.status == std::optional<QString>(QStringLiteral("RESOURCE_EXHAUSTED")))
                return QuotaProbeResponse::rateLimited(response.rawBody);
        }
        return QuotaProbeResponse::failed(GeminiErrorLog::description(error));
    } catch (const std::exception& error) {
        return QuotaProbeResponse::failed(GeminiErrorLog::description(error));
    } catch (...) {
        return QuotaProbeResponse::failed(QStringLiteral("unknown error"));
    }
}

} // namespace vocapel
