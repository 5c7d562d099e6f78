#include "FakeKeychainBackend.h"

namespace vocapel::test {

QString FakeKeychainBackend::keyOf(const GenericPasswordKeychainItem& item)
{
    return item.service + QChar(0) + item.account + QChar(0)
        + item.accessGroup.value_or(QStringLiteral("-"));
}

std::optional<QByteArray> FakeKeychainBackend::read(const GenericPasswordKeychainItem& item)
{
    std::lock_guard guard(m_lock);
    if (m_readFailure)
        throw *m_readFailure;
    const auto found = m_items.constFind(keyOf(item));
    if (found == m_items.cend())
        return std::nullopt;
    return found->data;
}

void FakeKeychainBackend::write(const GenericPasswordKeychainItem& item, const QByteArray& data)
{
    std::lock_guard guard(m_lock);
    if (m_writeFailure)
        throw *m_writeFailure;
    m_items.insert(keyOf(item), {item.label, data});
}

void FakeKeychainBackend::remove(const GenericPasswordKeychainItem& item)
{
    std::lock_guard guard(m_lock);
    ++m_removeCalls;
    m_items.remove(keyOf(item));
}

void FakeKeychainBackend::put(const GenericPasswordKeychainItem& item, const QByteArray& data)
{
    std::lock_guard guard(m_lock);
    m_items.insert(keyOf(item), {item.label, data});
}

std::optional<FakeKeychainBackend::StoredItem> FakeKeychainBackend::stored(
    const GenericPasswordKeychainItem& item) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_items.constFind(keyOf(item));
    if (found == m_items.cend())
        return std::nullopt;
    return *found;
}

qsizetype FakeKeychainBackend::itemCount() const
{
    std::lock_guard guard(m_lock);
    return m_items.size();
}

} // namespace vocapel::test
