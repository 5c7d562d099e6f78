#pragma once

#include "CommandLineServices.h"

#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

#include <QString>
#include <optional>

// Where the command-line runs find their API key.
namespace vocapel::CommandLineKeys {

// The key store's value; none when it holds none or cannot be read. A read failure is
// logged to the store's log, as the run goes on without the key.
std::optional<QString> fromKeychain(KeychainStoreProtocol& keychain, DataStore& store);

// The keyring's key, else the ".env" key (OPENAI_API_KEY or GEMINI_API_KEY). A key the
// keyring holds empty stays empty: the caller refuses it. An unusable ".env" value throws
// EnvironmentKeyError.
std::optional<QString> keyringThenEnvironment(
    bool openAI, DataStore& store, CommandLineServices& services);

// The key of a run: keyringThenEnvironment's, normalised. When there is none the reason has
// been printed: `missingLine`, or the refusal of an unusable ".env" value, which is also
// logged.
std::optional<QString> usableKey(
    bool openAI, DataStore& store, CommandLineServices& services, const QString& missingLine);

} // namespace vocapel::CommandLineKeys
