#include "KeychainBackend.h"

#include <QStringDecoder>

namespace vocapel {

std::optional<QString> readKey(KeychainBackend& backend, const GenericPasswordKeychainItem& item)
{
    const std::optional<QByteArray> data = backend.read(item);
    if (!data)
        return std::nullopt;
    // Stateless: a sequence cut at the end is an error, not input kept for later.
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString key = decoder.decode(*data);
    if (decoder.hasError())
        return std::nullopt;
    return key;
}

void storeKey(KeychainBackend& backend, const GenericPasswordKeychainItem& item, const QString& key)
{
    backend.write(item, key.toUtf8());
}

} // namespace vocapel
