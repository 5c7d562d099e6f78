#pragma once

#include "Providers/Keys/APIKeyTestOutcome.h"

#include <QString>
#include <optional>

namespace vocapel {

struct APIKeyTestResult {
    APIKeyTestOutcome outcome = APIKeyTestOutcome::unknown;
    // The status of the response that decided the outcome; none when none arrived.
    std::optional<int> httpStatus;
    // OpenAI: the model whose request decided the outcome. None for Gemini and for
    // transport failures.
    std::optional<QString> model;

    bool operator==(const APIKeyTestResult&) const = default;
};

} // namespace vocapel
