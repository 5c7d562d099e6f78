// What the pages show about the two API keys.

#include "AppState.h"

#include "Services/KeychainStoreProtocol.h"
#include "Util/APIKeyMessages.h"
#include "Util/APIKeyStartupPolicy.h"
#include "Util/TextSupport.h"

namespace vocapel {

void AppState::refreshAPIKeyStatus()
{
    refreshKeyStatus(ModelProvider::gemini);
}

void AppState::refreshOpenAIKeyStatus()
{
    refreshKeyStatus(ModelProvider::openai);
}

void AppState::refreshKeyStatus(ModelProvider provider)
{
    const bool gemini = provider == ModelProvider::gemini;
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized((gemini ? m_keychain : m_openAIKeychain)->value());
    } catch (const std::exception&) {
        // An unreadable item counts as no key.
    }
    // Never the whole key: its first four characters and bullets.
    const QString prefix = key ? TextSupport::prefixGraphemes(*key, 4) + QStringLiteral("••••")
                               : APIKeyMessages::unsetLabel();
    if (gemini) {
        setHasAPIKey(key.has_value());
        if (!key)
            setGeminiKeyTestResult(std::nullopt);
        setApiKeyPrefix(prefix);
    } else {
        setHasOpenAIKey(key.has_value());
        if (!key)
            setOpenAIKeyTestResult(std::nullopt);
        setOpenAIKeyPrefix(prefix);
    }
}

} // namespace vocapel
