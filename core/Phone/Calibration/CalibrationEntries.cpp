#include "CalibrationEntries.h"

#include "Foundation/EncodingError.h"
#include "Foundation/JsonObjectReader.h"
#include "Phone/Calibration/PostureProfiles.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace vocapel::CalibrationEntries {

using namespace Qt::StringLiterals;

namespace {

constexpr double lowestRate = 0.15;

bool inRange(const Entry& entry, double bound)
{
    return std::isfinite(entry.x) && std::isfinite(entry.y) && std::abs(entry.x) <= bound
        && std::abs(entry.y) <= bound && entry.count >= 0 && entry.count <= maximumCount;
}

std::optional<Entry> readEntry(const QJsonValue& value, const Layout& layout)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue x = object.value(QStringView(layout.xName));
    const QJsonValue y = object.value(QStringView(layout.yName));
    const std::optional<qint64> count = JsonObjectReader::integer(object.value(u"count"));
    if (!x.isDouble() || !y.isDouble() || !count || *count < 0 || *count > maximumCount)
        return std::nullopt;
    return Entry{x.toDouble(), y.toDouble(), int(*count)};
}

} // namespace

bool learn(Entry& entry, QPointF sample, double bound)
{
    const double rate = std::max(1.0 / (double(entry.count) + 1), lowestRate);
    const Entry next{std::clamp(entry.x + (sample.x() - entry.x) * rate, -bound, bound),
        std::clamp(entry.y + (sample.y() - entry.y) * rate, -bound, bound),
        std::min(entry.count + 1, maximumCount)};
    const bool changed = next.x != entry.x || next.y != entry.y || next.count != entry.count;
    entry = next;
    return changed;
}

std::optional<QHash<QString, Entry>> read(const QJsonObject& document, const Layout& layout)
{
    const std::optional<qint64> version = JsonObjectReader::integer(document.value(u"version"));
    const QJsonValue keys = document.value(u"keys");
    if (!version || (*version != 1 && *version != 2) || !keys.isObject())
        return std::nullopt;
    QHash<QString, Entry> entries;
    const QJsonObject stored = keys.toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const std::optional<Entry> entry = readEntry(it.value(), layout);
        if (!entry || !inRange(*entry, layout.bound))
            return std::nullopt;
        // Before posture profiles every path belonged to the one way of holding the phone.
        const QString path = *version == 1 ? u"p0/"_s + it.key() : it.key();
        if (PostureProfiles::isKanaContext(path))
            entries.insert(path, *entry);
    }
    return entries;
}

std::optional<QHash<QString, Entry>> read(
    const std::optional<QByteArray>& bytes, const Layout& layout)
{
    const std::optional<QJsonObject> document
        = bytes ? JsonObjectReader::parse(*bytes) : std::nullopt;
    if (!document)
        return std::nullopt;
    return read(*document, layout);
}

QByteArray write(const QHash<QString, Entry>& entries, const Layout& layout)
{
    QJsonObject keys;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!std::isfinite(it->x) || !std::isfinite(it->y))
            throw EncodingError(u"calibration entry %1 is not finite"_s.arg(it.key()));
        keys.insert(it.key(),
            QJsonObject{{QString::fromUtf16(layout.xName), it->x},
                {QString::fromUtf16(layout.yName), it->y}, {u"count"_s, it->count}});
    }
    return QJsonDocument(QJsonObject{{u"version"_s, 2}, {u"keys"_s, keys}})
        .toJson(QJsonDocument::Compact);
}

} // namespace vocapel::CalibrationEntries
