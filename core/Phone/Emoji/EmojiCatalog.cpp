#include "Phone/Emoji/EmojiCatalog.h"

#include "Foundation/CoreResourceBundle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocapel {

namespace {

// The members every item and variant must carry; false when one is missing or mistyped.
bool readCommon(
    const QJsonObject& object, QString& emoji, QString& name, QString& nameJa, double& version)
{
    const QJsonValue e = object.value(u"e");
    const QJsonValue n = object.value(u"n");
    const QJsonValue ja = object.value(u"ja");
    const QJsonValue v = object.value(u"v");
    if (!e.isString() || !n.isString() || !ja.isString() || !v.isDouble())
        return false;
    emoji = e.toString();
    name = n.toString();
    nameJa = ja.toString();
    version = v.toDouble();
    return true;
}

std::optional<EmojiCatalog::Variant> readVariant(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    EmojiCatalog::Variant variant;
    if (!readCommon(value.toObject(), variant.emoji, variant.name, variant.nameJa, variant.version))
        return std::nullopt;
    return variant;
}

std::optional<EmojiCatalog::Item> readItem(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    EmojiCatalog::Item item;
    if (!readCommon(object, item.emoji, item.name, item.nameJa, item.version))
        return std::nullopt;
    const QJsonValue t = object.value(u"t");
    const std::optional<EmojiCatalog::Tab> tab
        = t.isString() ? fromString<EmojiCatalog::Tab>(t.toString()) : std::nullopt;
    if (!tab)
        return std::nullopt;
    item.tab = *tab;
    const QJsonValue var = object.value(u"var");
    if (var.isUndefined() || var.isNull())
        return item;
    if (!var.isArray())
        return std::nullopt;
    for (const QJsonValue& entry : var.toArray()) {
        std::optional<EmojiCatalog::Variant> variant = readVariant(entry);
        if (!variant)
            return std::nullopt;
        item.variants.append(std::move(*variant));
    }
    return item;
}

} // namespace

EmojiCatalog::EmojiCatalog(QList<Item> items)
    : allItems(std::move(items))
{
    for (qsizetype i = 0; i < allItems.size(); ++i) {
        lookup.insert(allItems[i].emoji, i);
        for (const Variant& variant : allItems[i].variants)
            lookup.insert(variant.emoji, i);
    }
}

const EmojiCatalog& EmojiCatalog::shared()
{
    static const EmojiCatalog catalog = [] {
        const std::optional<QByteArray> bytes
            = CoreResourceBundle::load(QStringLiteral("emoji_catalog"), QStringLiteral("json"));
        return EmojiCatalog(bytes ? decode(*bytes).value_or(QList<Item>()) : QList<Item>());
    }();
    return catalog;
}

std::optional<QList<EmojiCatalog::Item>> EmojiCatalog::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue list = document.object().value(u"items");
    if (!list.isArray())
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue& value : list.toArray()) {
        std::optional<Item> item = readItem(value);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

QList<EmojiCatalog::Item> EmojiCatalog::items(Tab tab, double maxVersion) const
{
    QList<Item> result;
    for (const Item& item : allItems) {
        if (item.tab != tab || !(item.version <= maxVersion))
            continue;
        Item kept = item;
        kept.variants.clear();
        for (const Variant& variant : item.variants) {
            if (variant.version <= maxVersion)
                kept.variants.append(variant);
        }
        result.append(std::move(kept));
    }
    return result;
}

std::optional<EmojiCatalog::Item> EmojiCatalog::item(const QString& emoji) const
{
    const auto found = lookup.constFind(emoji);
    if (found == lookup.constEnd())
        return std::nullopt;
    return allItems.at(*found);
}

} // namespace vocapel
