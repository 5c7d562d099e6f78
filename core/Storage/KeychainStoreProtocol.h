#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// One API key in the user's keyring. Calls may come from any thread.
class KeychainStoreProtocol {
public:
    virtual ~KeychainStoreProtocol() = default;

    // The stored key; none when there is no item. Throws KeychainError.
    virtual std::optional<QString> value() = 0;
    // Stores the key unchanged (no trimming; "" stores an item with empty data), replacing
    // any stored key. Throws KeychainError; the previous key then stays.
    virtual void set(const QString& key) = 0;
};

} // namespace vocapel
