#include "LibsecretKeychainBackend.h"

#include "SecretServiceReader.h"

#include "platform/PlatformServices.h"

#include "Foundation/AppIdentity.h"
#include "Storage/KeychainError.h"

// Qt's `signals` keyword is a macro; GLib's headers use the word as a struct member.
#undef signals
#include <libsecret/secret.h>

#include <memory>

namespace vocapel {

namespace {

const SecretSchema* itemSchema()
{
    // Matching ignores the schema name, so an item is found by its service and account
    // alone, whoever created it.
    static const QByteArray name = AppIdentity::bundleIdentifier().toUtf8() + ".GenericPassword";
    static const SecretSchema schema = {
        name.constData(),
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"accessGroup", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &schema;
}

struct HashTableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableRelease>;

Attributes attributesOf(const GenericPasswordKeychainItem& item)
{
    Attributes table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    const auto insert = [&](const char* name, const QString& value) {
        g_hash_table_insert(table.get(), g_strdup(name), g_strdup(value.toUtf8().constData()));
    };
    insert("service", item.service);
    insert("account", item.account);
    if (item.accessGroup)
        insert("accessGroup", *item.accessGroup);
    return table;
}

[[noreturn]] void throwKeychainError(GError* error)
{
    // A D-Bus error's message starts with its remote error name; users see the rest.
    g_dbus_error_strip_remote_error(error);
    KeychainError keychainError(error->code, QString::fromUtf8(error->message));
    g_error_free(error);
    throw keychainError;
}

} // namespace

std::optional<QByteArray> LibsecretKeychainBackend::read(const GenericPasswordKeychainItem& item)
{
    // The common case, an unlocked item or none, without libsecret's per-call garbage.
    QMap<QString, QString> searched{
        {QStringLiteral("service"), item.service}, {QStringLiteral("account"), item.account}};
    if (item.accessGroup)
        searched.insert(QStringLiteral("accessGroup"), *item.accessGroup);
    const SecretServiceReader::Answer answer = SecretServiceReader::read(searched);
    if (answer.kind == SecretServiceReader::Answer::Kind::found)
        return answer.secret;
    if (answer.kind == SecretServiceReader::Answer::Kind::none)
        return std::nullopt;

    const Attributes attributes = attributesOf(item);
    GError* error = nullptr;
    SecretValue* value
        = secret_password_lookupv_binary_sync(itemSchema(), attributes.get(), nullptr, &error);
    if (error != nullptr)
        throwKeychainError(error);
    if (value != nullptr) {
        gsize length = 0;
        const gchar* data = secret_value_get(value, &length);
        QByteArray bytes(data, qsizetype(length));
        secret_value_unref(value);
        return bytes;
    }
    // No value: there is no item, or every matching item stayed locked (the unlock prompt
    // was refused or could not be shown). A locked key must not read as "no key".
    GList* items = secret_service_search_sync(
        nullptr, itemSchema(), attributes.get(), SECRET_SEARCH_ALL, nullptr, &error);
    if (error != nullptr)
        throwKeychainError(error);
    bool found = false;
    bool unlocked = false;
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        found = true;
        unlocked = unlocked || !secret_item_get_locked(SECRET_ITEM(entry->data));
    }
    g_list_free_full(items, g_object_unref);
    if (!found)
        return std::nullopt;
    if (unlocked)
        return QByteArray(); // an item with empty data
    throw KeychainError(SECRET_ERROR_IS_LOCKED, QStringLiteral("キーリングがロックされています"));
}

void LibsecretKeychainBackend::write(
    const GenericPasswordKeychainItem& item, const QByteArray& data)
{
    const Attributes attributes = attributesOf(item);
    SecretValue* value = secret_value_new(data.constData(), data.size(), "text/plain");
    GError* error = nullptr;
    // The Secret Service replaces the data and label of an item with the same attributes
    // in place, so a failed write never loses the key stored before.
    const gboolean stored = secret_password_storev_binary_sync(itemSchema(), attributes.get(),
        SECRET_COLLECTION_DEFAULT, item.label.toUtf8().constData(), value, nullptr, &error);
    secret_value_unref(value);
    if (error != nullptr)
        throwKeychainError(error);
    if (!stored)
        throw KeychainError(SECRET_ERROR_PROTOCOL);
}

void LibsecretKeychainBackend::remove(const GenericPasswordKeychainItem& item)
{
    const Attributes attributes = attributesOf(item);
    GError* error = nullptr;
    secret_password_clearv_sync(itemSchema(), attributes.get(), nullptr, &error);
    if (error != nullptr)
        throwKeychainError(error);
}

std::shared_ptr<KeychainBackend> createKeychainBackend()
{
    return std::make_shared<LibsecretKeychainBackend>();
}

} // namespace vocapel
