#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace vocapel {

// One generic-password item: found by service and account (and the access group, when
// there is one); the label names it in the user's password manager.
struct GenericPasswordKeychainItem {
    QString service;
    QString account;
    QString label;
    std::optional<QString> accessGroup;
};

// The platform's password store behind the key stores. Every call is synchronous (no event
// loop of the caller is spun) and may come from any thread. Failures, a missing or locked
// store included, throw KeychainError; nothing is ever kept anywhere else instead.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;

    // The item's data exactly as stored; none when there is no such item.
    virtual std::optional<QByteArray> read(const GenericPasswordKeychainItem& item) = 0;
    // Stores the data with the item's label, replacing the data of an existing item in
    // place; when the write fails, the existing item stays as it was.
    virtual void write(const GenericPasswordKeychainItem& item, const QByteArray& data) = 0;
    // Deletes the item; a missing item is not an error.
    virtual void remove(const GenericPasswordKeychainItem& item) = 0;
};

// The key an item holds: its data as UTF-8, byte for byte (a leading BOM is kept); none
// when there is no item or the data is not valid UTF-8. Throws KeychainError.
std::optional<QString> readKey(KeychainBackend& backend, const GenericPasswordKeychainItem& item);
// Stores the key as UTF-8, unchanged, replacing the item's data. Throws KeychainError.
void storeKey(
    KeychainBackend& backend, const GenericPasswordKeychainItem& item, const QString& key);

} // namespace vocapel
