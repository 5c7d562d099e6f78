#include "HistoryRecord.h"

#include "Util/TextSupport.h"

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
    return !failed.value_or(false);
}

std::optional<HistoryRecord> HistoryRecord::fromJson(
    const QJsonObject& object, const std::optional<DecodingOptions>& options)
{
    // One walk over the members (they are few and sorted), instead of a lookup per field.
    HistoryRecord record;
    bool hasTs = false, hasDur = false, hasElapsed = false, hasText = false, hasMode = false;
    auto optionalText = [](const QJsonValue& v, std::optional<QString>& out) {
        if (v.isNull())
            return true;
        if (!v.isString())
            return false;
        out = v.toString();
        return true;
    };
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        bool ok = true;
        if (key == u"ts") {
            ok = hasTs = value.isString();
            record.ts = value.toString();
        } else if (key == u"dur") {
            ok = hasDur = value.isDouble();
            record.dur = value.toDouble();
        } else if (key == u"elapsed") {
            ok = hasElapsed = value.isDouble();
            record.elapsed = value.toDouble();
        } else if (key == u"text") {
            ok = hasText = value.isString();
            record.text = value.toString();
        } else if (key == u"mode") {
            hasMode = !value.isNull();
            ok = optionalText(value, record.mode);
        } else if (key == u"audio") {
            ok = optionalText(value, record.audio);
        } else if (key == u"error") {
            ok = optionalText(value, record.error);
        } else if (key == u"original") {
            ok = optionalText(value, record.original);
        } else if (key == u"failed") {
            if (value.isBool())
                record.failed = value.toBool();
            else
                ok = value.isNull();
        }
        if (!ok)
            return std::nullopt;
    }
    if (!hasTs || !hasDur || !hasElapsed || !hasText)
        return std::nullopt;
    if (!hasMode)
        record.mode
            = options ? options->defaultMode : std::optional<QString>(QStringLiteral("dictate"));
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
