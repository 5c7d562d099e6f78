#include "OpenAIHTTPErrorResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vocapel {
namespace {

std::optional<QString> stringValue(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

OpenAIHTTPErrorResponse OpenAIHTTPErrorResponse::parse(int httpStatus, const QString& body)
{
    OpenAIHTTPErrorResponse response;
    response.httpStatus = httpStatus;
    response.rawBody = body;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (!document.isObject())
        return response;
    const QJsonValue error = document.object().value(QLatin1String("error"));
    if (!error.isObject())
        return response;
    const QJsonObject object = error.toObject();
    response.type = stringValue(object.value(QLatin1String("type")));
    response.code = stringValue(object.value(QLatin1String("code")));
    response.message = stringValue(object.value(QLatin1String("message")));
    return response;
}

} // namespace vocapel
