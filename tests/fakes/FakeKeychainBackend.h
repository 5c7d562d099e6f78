#pragma once

#include "Storage/KeychainBackend.h"
#include "Storage/KeychainError.h"

#include <QMap>
#include <mutex>

namespace vocapel::test {

// An in-memory password store that behaves like the Secret Service: a write replaces the
// item with the same service, account and access group in place. Failures can be armed
// per operation; an armed failure throws on every call until cleared.
class FakeKeychainBackend : public KeychainBackend {
public:
    struct StoredItem {
        QString label;
        QByteArray data;
    };

    std::optional<QByteArray> read(const GenericPasswordKeychainItem& item) override;
    void write(const GenericPasswordKeychainItem& item, const QByteArray& data) override;
    void remove(const GenericPasswordKeychainItem& item) override;

    void failReads(std::optional<KeychainError> error) { m_readFailure = std::move(error); }
    void failWrites(std::optional<KeychainError> error) { m_writeFailure = std::move(error); }

    // Puts raw bytes in place, as another program could have.
    void put(const GenericPasswordKeychainItem& item, const QByteArray& data);
    // What is stored under the item's service, account and access group.
    std::optional<StoredItem> stored(const GenericPasswordKeychainItem& item) const;
    qsizetype itemCount() const;
    int removeCalls() const { return m_removeCalls; }

private:
    static QString keyOf(const GenericPasswordKeychainItem& item);

    mutable std::mutex m_lock;
    QMap<QString, StoredItem> m_items;
    std::optional<KeychainError> m_readFailure;
    std::optional<KeychainError> m_writeFailure;
    int m_removeCalls = 0;
};

} // namespace vocapel::test
