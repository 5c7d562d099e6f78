#include "APIKeyStartupPolicy.h"

#include "Foundation/TextSupport.h"

namespace vocapel::APIKeyStartupPolicy {

bool holdsControlCharacter(QStringView key)
{
    for (const QChar character : key) {
        if (character.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

std::optional<QString> normalized(const std::optional<QString>& key)
{
    if (!key)
        return std::nullopt;
    QString trimmed = TextSupport::trimmed(*key);
    if (trimmed.isEmpty() || holdsControlCharacter(trimmed))
        return std::nullopt;
    return trimmed;
}

bool shouldPromptForInitialKey(bool hasGeminiKey, bool hasOpenAIKey, bool hasShownPrompt)
{
    return !hasGeminiKey && !hasOpenAIKey && !hasShownPrompt;
}

} // namespace vocapel::APIKeyStartupPolicy
