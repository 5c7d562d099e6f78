#include "FileDropSupport.h"

#include <QMimeData>

namespace vocapel::FileDropSupport {

std::optional<QUrl> firstFileUrl(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& item : data->urls()) {
        if (!item.isLocalFile())
            continue;
        return url(QVariant(item));
    }
    return std::nullopt;
}

std::optional<QUrl> url(const QVariant& item)
{
    std::optional<QUrl> result;
    switch (item.typeId()) {
    case QMetaType::QUrl:
        result = item.toUrl();
        break;
    case QMetaType::QByteArray:
        result = QUrl::fromEncoded(item.toByteArray());
        break;
    case QMetaType::QString:
        result = QUrl(item.toString());
        break;
    default:
        break;
    }
    if (result && !result->isValid())
        return std::nullopt;
    return result;
}

} // namespace vocapel::FileDropSupport
