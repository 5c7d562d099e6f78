#include "Phone/Emoji/EmojiUsage.h"

#include "Foundation/EncodingError.h"
#include "Foundation/JsonObjectReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vocapel {

namespace {

void rank(QList<EmojiUsage::Entry>& entries)
{
    std::stable_sort(
        entries.begin(), entries.end(), [](const EmojiUsage::Entry& a, const EmojiUsage::Entry& b) {
            if (a.count != b.count)
                return a.count > b.count;
            return a.last > b.last;
        });
}

} // namespace

EmojiUsage EmojiUsage::recording(const QString& emoji, double now) const
{
    qint64 previous = 0;
    const auto found = std::find_if(
        entries.cbegin(), entries.cend(), [&](const Entry& entry) { return entry.emoji == emoji; });
    if (found != entries.cend())
        previous = found->count;
    const qint64 count = previous == std::numeric_limits<qint64>::max() ? previous : previous + 1;

    QList<Entry> ranked{Entry{emoji, count, now}};
    for (const Entry& entry : entries) {
        if (entry.emoji != emoji)
            ranked.append(entry);
    }
    rank(ranked);
    if (ranked.size() > keepCount)
        ranked.resize(keepCount);
    return EmojiUsage(std::move(ranked));
}

QStringList EmojiUsage::recent(
    qsizetype limit, double maxVersion, const EmojiCatalog& catalog) const
{
    QList<Entry> ranked = entries;
    rank(ranked);
    QStringList result;
    for (const Entry& entry : ranked) {
        if (result.size() >= limit)
            break;
        const std::optional<EmojiCatalog::Item> item = catalog.item(entry.emoji);
        if (!item)
            continue;
        bool drawable = false;
        if (item->emoji == entry.emoji) {
            drawable = item->version <= maxVersion;
        } else {
            const auto variant = std::find_if(item->variants.cbegin(), item->variants.cend(),
                [&](const EmojiCatalog::Variant& v) { return v.emoji == entry.emoji; });
            drawable = variant != item->variants.cend() && variant->version <= maxVersion;
        }
        if (drawable)
            result.append(entry.emoji);
    }
    return result;
}

namespace EmojiUsageCodec {

QByteArray encode(const EmojiUsage& usage)
{
    QJsonArray items;
    for (const EmojiUsage::Entry& entry : usage.entries) {
        if (!std::isfinite(entry.last))
            throw EncodingError(QStringLiteral("emoji use time is not a finite number"));
        items.append(QJsonObject{
            {QStringLiteral("c"), entry.count},
            {QStringLiteral("e"), entry.emoji},
            {QStringLiteral("t"), entry.last},
        });
    }
    const QJsonObject document{
        {QStringLiteral("items"), items},
        {QStringLiteral("version"), currentVersion},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

EmojiUsage decode(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject object = document.object();
    if (JsonObjectReader::integer(object.value(u"version")) != currentVersion)
        return {};
    const QJsonValue items = object.value(u"items");
    if (!items.isArray())
        return {};
    QList<EmojiUsage::Entry> entries;
    for (const QJsonValue& value : items.toArray()) {
        const QJsonObject item = value.toObject();
        const QJsonValue e = item.value(u"e");
        const std::optional<qint64> c = JsonObjectReader::integer(item.value(u"c"));
        const QJsonValue t = item.value(u"t");
        if (!value.isObject() || !e.isString() || !c || !t.isDouble())
            return {};
        entries.append(EmojiUsage::Entry{e.toString(), *c, t.toDouble()});
    }
    return EmojiUsage(std::move(entries));
}

} // namespace EmojiUsageCodec

} // namespace vocapel
