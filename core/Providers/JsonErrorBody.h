#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace vocapel::JsonErrorBody {

// The "error" object of a provider's JSON error body; none when the body is not a JSON
// object or has no such object.
std::optional<QJsonObject> errorObject(const QString& body);

// The value when it is a JSON string; none for any other type.
std::optional<QString> stringValue(const QJsonValue& value);

} // namespace vocapel::JsonErrorBody
