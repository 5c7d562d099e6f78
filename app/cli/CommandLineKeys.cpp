#include "CommandLineKeys.h"

#include "CommandLineProbes.h"

namespace vocapel::CommandLineKeys {

std::optional<QString> fromKeychain(KeychainStoreProtocol& keychain, DataStore& store)
{
    try {
        return keychain.value();
    } catch (const std::exception& error) {
        store.logger()->log(
            QStringLiteral("keychain read FAILED: ") + CommandLineMessages::description(error));
        return std::nullopt;
    }
}

std::optional<QString> keyringThenEnvironment(
    bool openAI, DataStore& store, CommandLineServices& services)
{
    KeychainStoreProtocol& keychain = openAI ? *services.openAIKeychain : *services.geminiKeychain;
    if (std::optional<QString> key = fromKeychain(keychain, store))
        return key;
    return openAI ? store.environmentOpenAIAPIKey() : store.environmentAPIKey();
}

} // namespace vocapel::CommandLineKeys
