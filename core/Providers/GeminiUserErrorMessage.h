#pragma once

#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiUserErrorPresentation.h"

#include <QString>
#include <exception>

namespace vocapel::GeminiUserErrorMessage {

const QString& quota();
const QString& noTranscript();
const QString& unknown();

// A Gemini HTTP failure, by its status code and error body.
GeminiUserErrorPresentation presentation(const GeminiHTTPErrorResponse& response);
// Any failure of a request to either provider (OpenAI errors go through
// OpenAIUserErrorMessage first); never fails.
GeminiUserErrorPresentation presentation(const std::exception& error);

QString message(const GeminiHTTPErrorResponse& response);
QString message(const std::exception& error);

} // namespace vocapel::GeminiUserErrorMessage
