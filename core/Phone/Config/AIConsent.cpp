#include "AIConsent.h"

#include "Foundation/EncodingError.h"
#include "Foundation/JsonObjectReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace vocapel {

using namespace Qt::StringLiterals;

bool AIConsentPolicy::isAccepted(const std::optional<AIConsent>& consent)
{
    return consent && consent->version == currentVersion && consent->acceptedAt;
}

namespace AIConsentCodec {

namespace {

// Qt's own ISO reader also takes fractions and dates without a zone; the stored form
// allows neither.
const QRegularExpression& dateTimePattern()
{
    static const QRegularExpression pattern(
        u"^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})"
        "(?:(Z)|([+-])([0-9]{2}):([0-9]{2}))$"_s);
    return pattern;
}

} // namespace

QString formatDate(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime utc = date.toUTC();
    const int year = utc.date().year();
    if (year < 1 || year > 9999)
        return {};
    return utc.toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
}

std::optional<QDateTime> parseDate(const QString& text)
{
    const QRegularExpressionMatch match = dateTimePattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate day(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (!match.hasCaptured(7)) {
        const int hours = number(9);
        const int minutes = number(10);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (match.captured(8) == u"-"_s ? -1 : 1);
    }
    // The wall time minus its offset ahead of UTC is the moment in UTC.
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
}

QByteArray encode(const AIConsent& consent)
{
    QJsonObject object{{u"version"_s, consent.version}};
    if (consent.acceptedAt) {
        const QString date = formatDate(*consent.acceptedAt);
        if (date.isEmpty())
            throw EncodingError(u"consent date cannot be written as an internet date-time"_s);
        object.insert(u"accepted_at"_s, date);
    } else {
        object.insert(u"accepted_at"_s, QJsonValue::Null);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<AIConsent> decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    const std::optional<qint64> version = JsonObjectReader::integer(object.value(u"version"));
    if (!version)
        return std::nullopt;
    AIConsent consent(*version);

    const QJsonValue date = object.value(u"accepted_at");
    if (date.isUndefined() || date.isNull())
        return consent;
    if (!date.isString())
        return std::nullopt;
    consent.acceptedAt = parseDate(date.toString());
    if (!consent.acceptedAt)
        return std::nullopt;
    return consent;
}

} // namespace AIConsentCodec

} // namespace vocapel
