#include "CommandLineKeys.h"

#include "CommandLineProbes.h"

#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/EnvironmentKeyError.h"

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

std::optional<QString> usableKey(
    bool openAI, DataStore& store, CommandLineServices& services, const QString& missingLine)
{
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized(keyringThenEnvironment(openAI, store, services));
    } catch (const EnvironmentKeyError& error) {
        store.logger()->log(error.logLine());
        services.writeLine(CommandLineMessages::failure(error));
        return std::nullopt;
    }
    if (!key)
        services.writeLine(missingLine);
    return key;
}

} // namespace vocapel::CommandLineKeys
