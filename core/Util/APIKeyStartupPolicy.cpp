#include "APIKeyStartupPolicy.h"

#include "Util/TextSupport.h"

namespace vocapel::APIKeyStartupPolicy {

std::optional<QString> normalized(const std::optional<QString>& key)
{
    if (!key)
        return std::nullopt;
    QString trimmed = TextSupport::trimmed(*key);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool shouldPromptForInitialKey(bool hasGeminiKey, bool hasOpenAIKey, bool hasShownPrompt)
{
    return !hasGeminiKey && !hasOpenAIKey && !hasShownPrompt;
}

} // namespace vocapel::APIKeyStartupPolicy
