#include "HistoryRecord.h"

#include "Util/TextSupport.h"

#include <QJsonDocument>

namespace vocapel {
namespace {

// Reads an optional member: absent or null gives absent; a wrong type fails the record.
template <typename T, typename Check, typename Convert>
bool readOptional(const QJsonObject& object, const QString& key, std::optional<T>& out, Check check,
    Convert convert)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    if (!check(value))
        return false;
    out = convert(value);
    return true;
}

bool readOptionalText(const QJsonObject& object, const QString& key, std::optional<QString>& out)
{
    return readOptional(
        object, key, out, [](const QJsonValue& v) { return v.isString(); },
        [](const QJsonValue& v) { return v.toString(); });
}

} // namespace

bool HistoryRecord::isCustom() const
{
    if (!mode || !mode->startsWith(QStringLiteral("custom")))
        return false;
    const auto number = TextSupport::parseDecimalInteger(QStringView(*mode).sliced(6));
    return number && *number >= 1 && *number <= 5;
}

bool HistoryRecord::allowsExampleLearning() const
{
    if (isCustom())
        return false;
    if (mode
        && (*mode == QStringLiteral("verbatim") || *mode == QStringLiteral("light")
            || *mode == QStringLiteral("live")))
        return false;
    return !failed.value_or(false);
}

std::optional<HistoryRecord> HistoryRecord::fromJson(
    const QJsonObject& object, const std::optional<DecodingOptions>& options)
{
    const QJsonValue ts = object.value(QStringLiteral("ts"));
    const QJsonValue dur = object.value(QStringLiteral("dur"));
    const QJsonValue elapsed = object.value(QStringLiteral("elapsed"));
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!ts.isString() || !dur.isDouble() || !elapsed.isDouble() || !text.isString())
        return std::nullopt;

    HistoryRecord record;
    record.ts = ts.toString();
    record.dur = dur.toDouble();
    record.elapsed = elapsed.toDouble();
    record.text = text.toString();

    const QJsonValue mode = object.value(QStringLiteral("mode"));
    if (mode.isUndefined() || mode.isNull())
        record.mode
            = options ? options->defaultMode : std::optional<QString>(QStringLiteral("dictate"));
    else if (mode.isString())
        record.mode = mode.toString();
    else
        return std::nullopt;

    if (!readOptionalText(object, QStringLiteral("audio"), record.audio)
        || !readOptional(
            object, QStringLiteral("failed"), record.failed,
            [](const QJsonValue& v) { return v.isBool(); },
            [](const QJsonValue& v) { return v.toBool(); })
        || !readOptionalText(object, QStringLiteral("error"), record.error)
        || !readOptionalText(object, QStringLiteral("original"), record.original))
        return std::nullopt;
    return record;
}

QJsonObject HistoryRecord::toJson() const
{
    QJsonObject object{
        {QStringLiteral("ts"), ts},
        {QStringLiteral("dur"), dur},
        {QStringLiteral("elapsed"), elapsed},
        {QStringLiteral("text"), text},
    };
    if (mode)
        object.insert(QStringLiteral("mode"), *mode);
    if (audio)
        object.insert(QStringLiteral("audio"), *audio);
    if (failed)
        object.insert(QStringLiteral("failed"), *failed);
    if (error)
        object.insert(QStringLiteral("error"), *error);
    if (original)
        object.insert(QStringLiteral("original"), *original);
    return object;
}

QByteArray HistoryRecord::toJsonLine() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

} // namespace vocapel
