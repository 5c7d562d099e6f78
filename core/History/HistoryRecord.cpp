#include "HistoryRecord.h"

#include "Foundation/TextSupport.h"

#include <QJsonDocument>

namespace vocapel {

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
    return !isFailed();
}

std::optional<HistoryRecord> HistoryRecord::fromJson(
    const QJsonObject& object, const std::optional<DecodingOptions>& options)
{
    // Latin-1 keys look members up without building a QString per key.
    const QJsonValue ts = object.value(QLatin1String("ts"));
    const QJsonValue dur = object.value(QLatin1String("dur"));
    const QJsonValue elapsed = object.value(QLatin1String("elapsed"));
    const QJsonValue text = object.value(QLatin1String("text"));
    if (!ts.isString() || !dur.isDouble() || !elapsed.isDouble() || !text.isString())
        return std::nullopt;

    HistoryRecord record;
    record.ts = ts.toString();
    record.dur = dur.toDouble();
    record.elapsed = elapsed.toDouble();
    record.text = text.toString();

    auto optionalText = [&](QLatin1String key, std::optional<QString>& out) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return true;
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    };
    const QJsonValue mode = object.value(QLatin1String("mode"));
    if (mode.isUndefined() || mode.isNull())
        record.mode
            = options ? options->defaultMode : std::optional<QString>(QStringLiteral("dictate"));
    else if (!optionalText(QLatin1String("mode"), record.mode))
        return std::nullopt;
    if (!optionalText(QLatin1String("audio"), record.audio)
        || !optionalText(QLatin1String("error"), record.error)
        || !optionalText(QLatin1String("original"), record.original))
        return std::nullopt;
    const QJsonValue failed = object.value(QLatin1String("failed"));
    if (failed.isBool())
        record.failed = failed.toBool();
    else if (!failed.isUndefined() && !failed.isNull())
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
