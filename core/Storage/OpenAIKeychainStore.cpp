#include "OpenAIKeychainStore.h"

#include "Storage/KeychainStore.h"

namespace vocapel {

QString OpenAIKeychainStore::service()
{
    return KeychainStore::service();
}

OpenAIKeychainStore::OpenAIKeychainStore(std::shared_ptr<KeychainBackend> backend)
    : m_backend(std::move(backend))
{
}

GenericPasswordKeychainItem OpenAIKeychainStore::item()
{
    return {service(), account(), label(), std::nullopt};
}

std::optional<QString> OpenAIKeychainStore::value()
{
    return readKey(*m_backend, item());
}

void OpenAIKeychainStore::set(const QString& key)
{
    storeKey(*m_backend, item(), key);
}

} // namespace vocapel
