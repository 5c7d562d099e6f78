#include "GeminiHTTPErrorResponse.h"

#include "Providers/JsonErrorBody.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <limits>

namespace vocapel {
namespace {

std::optional<QString> integerText(double value)
{
    // The integer part of the number, as long as it fits a 64-bit integer.
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18)
        return std::nullopt;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<qint64>(whole));
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<QString> codeText(const QJsonValue& code)
{
    if (code.isBool())
        return code.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (code.isDouble()) {
        // Integers beyond 2^53 keep every digit when Qt stored them as integers.
        constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
        const qint64 exact = code.toInteger(sentinel);
        if (exact != sentinel) {
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact);
            return QString::fromLatin1(buffer, result.ptr - buffer);
        }
        return integerText(code.toDouble());
    }
    if (code.isString())
        return code.toString();
    return std::nullopt;
}

} // namespace

GeminiHTTPErrorResponse GeminiHTTPErrorResponse::parse(int httpStatus, const QString& body)
{
    GeminiHTTPErrorResponse response;
    response.httpStatus = httpStatus;
    response.rawBody = body;
    const auto object = JsonErrorBody::errorObject(body);
    if (!object)
        return response;
    response.code = codeText(object->value(QLatin1String("code")));
    response.status = JsonErrorBody::stringValue(object->value(QLatin1String("status")));
    response.message = JsonErrorBody::stringValue(object->value(QLatin1String("message")));
    return response;
}

} // namespace vocapel
