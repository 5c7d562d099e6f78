#include "KeychainStore.h"

#include "Foundation/AppIdentity.h"

namespace vocapel {

QString KeychainStore::service()
{
    return AppIdentity::bundleIdentifier();
}

KeychainStore::KeychainStore(
    std::optional<QString> accessGroup, std::shared_ptr<KeychainBackend> backend)
    : m_accessGroup(std::move(accessGroup))
    , m_backend(std::move(backend))
{
}

GenericPasswordKeychainItem KeychainStore::item() const
{
    return {service(), account(), label(), m_accessGroup};
}

std::optional<QString> KeychainStore::value()
{
    return readKey(*m_backend, item());
}

void KeychainStore::set(const QString& key)
{
    storeKey(*m_backend, item(), key);
}

} // namespace vocapel
