#pragma once

#include "Storage/KeychainBackend.h"

namespace vocapel {

// The Linux stand-in for the Keychain's generic passwords. Items of the Secret Service (GNOME
// Keyring, KWallet) through libsecret's synchronous calls, with the attributes "service" and
// "account" (and "accessGroup" when given) in the user's default collection. A Secret Service that
// cannot be reached and an item that stays locked are errors.
class LibsecretKeychainBackend final : public KeychainBackend {
public:
    std::optional<QByteArray> read(const GenericPasswordKeychainItem& item) override;
    void write(const GenericPasswordKeychainItem& item, const QByteArray& data) override;
    void remove(const GenericPasswordKeychainItem& item) override;
};

} // namespace vocapel
