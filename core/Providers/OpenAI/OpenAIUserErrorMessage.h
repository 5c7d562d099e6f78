#pragma once

#include "Providers/GeminiUserErrorPresentation.h"

#include <exception>
#include <optional>

namespace vocapel::OpenAIUserErrorMessage {

// The user text of an OpenAIError, without kind or quota details (an OpenAI failure
// never produces a recent-error card); none for any other error.
std::optional<GeminiUserErrorPresentation> presentation(const std::exception& error);

} // namespace vocapel::OpenAIUserErrorMessage
