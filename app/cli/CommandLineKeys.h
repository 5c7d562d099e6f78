#pragma once

#include "CommandLineServices.h"

#include "Services/DataStore.h"
#include "Services/KeychainStoreProtocol.h"

#include <QString>
#include <optional>

// Where the command-line runs find their API key.
namespace vocapel::CommandLineKeys {

// The key store's value; none when it holds none or cannot be read. A read failure is
// logged to the store's log, as the run goes on without the key.
std::optional<QString> fromKeychain(KeychainStoreProtocol& keychain, DataStore& store);

// The keyring's key, else the ".env" key (OPENAI_API_KEY or GEMINI_API_KEY). A key the
// keyring holds empty stays empty: the caller refuses it.
std::optional<QString> keyringThenEnvironment(
    bool openAI, DataStore& store, CommandLineServices& services);

} // namespace vocapel::CommandLineKeys
