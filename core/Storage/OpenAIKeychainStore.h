#pragma once

#include "Storage/KeychainBackend.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel {

// The OpenAI API key: same service as the Gemini item, another account, no access group.
class OpenAIKeychainStore final : public KeychainStoreProtocol {
public:
    static QString service();
    static QString account() { return QStringLiteral("OPENAI_API_KEY"); }
    static QString label() { return QStringLiteral("Vocapel OpenAI API Key"); }

    explicit OpenAIKeychainStore(std::shared_ptr<KeychainBackend> backend);

    std::optional<QString> value() override;
    void set(const QString& key) override;

private:
    static GenericPasswordKeychainItem item();

    std::shared_ptr<KeychainBackend> m_backend;
};

} // namespace vocapel
