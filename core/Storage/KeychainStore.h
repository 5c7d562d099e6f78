#pragma once

#include "Storage/KeychainBackend.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel {

// The Gemini API key, a generic-password item of the user's keyring.
class KeychainStore final : public KeychainStoreProtocol {
public:
    // The application's bundle identifier; shared with OpenAIKeychainStore.
    static QString service();
    static QString account() { return QStringLiteral("GEMINI_API_KEY"); }
    static QString label() { return QStringLiteral("Vocapel Gemini API Key"); }

    // The application passes no access group, and the one password store of the platform
    // layer as `backend`.
    KeychainStore(std::optional<QString> accessGroup, std::shared_ptr<KeychainBackend> backend);

    const std::optional<QString>& accessGroup() const { return m_accessGroup; }

    std::optional<QString> value() override;
    void set(const QString& key) override;

private:
    GenericPasswordKeychainItem item() const;

    std::optional<QString> m_accessGroup;
    std::shared_ptr<KeychainBackend> m_backend;
};

} // namespace vocapel
