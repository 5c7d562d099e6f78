#include "JsonErrorBody.h"

#include <QJsonDocument>

namespace vocapel::JsonErrorBody {

std::optional<QJsonObject> errorObject(const QString& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue error = document.object().value(QLatin1String("error"));
    if (!error.isObject())
        return std::nullopt;
    return error.toObject();
}

std::optional<QString> stringValue(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace vocapel::JsonErrorBody
