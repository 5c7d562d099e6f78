#include "GeminiQuotaDetails.h"

#include "Providers/JsonErrorBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace vocapel {
namespace {

const QLatin1String quotaFailureType("type.googleapis.com/google.rpc.QuotaFailure");
const QLatin1String retryInfoType("type.googleapis.com/google.rpc.RetryInfo");

using JsonErrorBody::errorObject;

std::optional<QString> stringMember(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The first violation of a quota-failure detail, when `violations` is a non-empty array
// whose elements are objects.
std::optional<QJsonObject> firstViolation(const QJsonObject& detail)
{
    const QJsonValue violations = detail.value(QLatin1String("violations"));
    if (!violations.isArray())
        return std::nullopt;
    const QJsonArray list = violations.toArray();
    if (list.isEmpty())
        return std::nullopt;
    for (const QJsonValue& violation : list) {
        if (!violation.isObject())
            return std::nullopt;
    }
    return list.first().toObject();
}

QString detailType(const QJsonValue& detail)
{
    const QJsonValue type = detail.toObject().value(QLatin1String("@type"));
    return type.isString() ? type.toString() : QString();
}

// "https?://[^\s]+" with the ICU meaning of \s, compiled once.
const icu::RegexPattern* addressPattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString(u"https?://[^\\s]+"), 0, parseError, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

bool isTrimmedFromAddress(QChar c)
{
    switch (c.unicode()) {
    case '.':
    case ',':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
    case '}':
    case '"':
    case '\'':
        return true;
    default:
        return false;
    }
}

QList<QUrl> addresses(const QString& message)
{
    QList<QUrl> urls;
    const icu::RegexPattern* pattern = addressPattern();
    if (!pattern)
        return urls;
    const icu::UnicodeString text(
        reinterpret_cast<const UChar*>(message.utf16()), int32_t(message.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    if (U_FAILURE(status))
        return urls;
    while (matcher->find(status) && U_SUCCESS(status)) {
        qsizetype start = matcher->start(status);
        qsizetype end = matcher->end(status);
        if (U_FAILURE(status))
            break;
        while (start < end && isTrimmedFromAddress(message[start]))
            ++start;
        while (end > start && isTrimmedFromAddress(message[end - 1]))
            --end;
        const QUrl url(message.mid(start, end - start), QUrl::TolerantMode);
        if (!url.isValid() || url.isEmpty() || urls.contains(url))
            continue;
        urls.append(url);
    }
    return urls;
}

} // namespace

GeminiQuotaDetails GeminiQuotaDetails::parse(const QString& body)
{
    GeminiQuotaDetails details;
    const std::optional<QJsonObject> error = errorObject(body);
    if (!error)
        return details;
    details.message = stringMember(*error, QLatin1String("message"));
    for (const QJsonValue& detail : error->value(QLatin1String("details")).toArray()) {
        const QString type = detailType(detail);
        if (type == quotaFailureType) {
            if (details.quotaID)
                continue;
            if (const std::optional<QJsonObject> violation = firstViolation(detail.toObject()))
                details.quotaID = stringMember(*violation, QLatin1String("quotaId"));
        } else if (type == retryInfoType) {
            if (!details.retryDelay)
                details.retryDelay = stringMember(detail.toObject(), QLatin1String("retryDelay"));
        }
    }
    if (details.message)
        details.urls = addresses(*details.message);
    return details;
}

std::optional<QString> GeminiQuotaLogDetails::quotaMetric(const QString& body)
{
    const std::optional<QJsonObject> error = errorObject(body);
    if (!error)
        return std::nullopt;
    for (const QJsonValue& detail : error->value(QLatin1String("details")).toArray()) {
        if (detailType(detail) != quotaFailureType)
            continue;
        if (const std::optional<QJsonObject> violation = firstViolation(detail.toObject()))
            return stringMember(*violation, QLatin1String("quotaMetric"));
    }
    return std::nullopt;
}

} // namespace vocapel
