#include "GeminiErrorLog.h"

#include "Foundation/TextSupport.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/OpenAI/OpenAIError.h"

namespace vocapel::GeminiErrorLog {
namespace {

QString withBody(int httpStatus, const QString& description, const QString& body)
{
    return QStringLiteral("HTTP ") + TextSupport::formatFixed(httpStatus, 0) + QStringLiteral("; ")
        + description + QStringLiteral("; response body (first 2000 chars): ")
        + TextSupport::prefixGraphemes(body, 2000);
}

} // namespace

QString description(const std::exception& error)
{
    if (const auto* openAI = dynamic_cast<const OpenAIError*>(&error)) {
        switch (openAI->kind()) {
        case OpenAIError::Kind::invalidResponse:
        case OpenAIError::Kind::noTranscript:
            return withBody(openAI->httpStatus(), openAI->description(), openAI->responseBody());
        case OpenAIError::Kind::response:
            return withBody(openAI->httpErrorResponse().httpStatus, openAI->description(),
                openAI->httpErrorResponse().rawBody);
        default:
            return openAI->description();
        }
    }
    if (const auto* gemini = dynamic_cast<const GeminiError*>(&error)) {
        switch (gemini->kind()) {
        case GeminiError::Kind::invalidResponse:
        case GeminiError::Kind::noTranscript:
        case GeminiError::Kind::blocked:
            return withBody(gemini->httpStatus(), gemini->description(), gemini->responseBody());
        default:
            return gemini->description();
        }
    }
    if (const auto* localized = dynamic_cast<const LocalizedError*>(&error))
        return localized->description();
    return QString::fromUtf8(error.what());
}

} // namespace vocapel::GeminiErrorLog
