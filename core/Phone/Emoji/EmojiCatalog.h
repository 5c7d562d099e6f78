#pragma once

#include "Foundation/RawValueEnum.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// Every emoji the keyboard offers, by tab and with its variants (skin tones), as read from
// the core library's "emoji_catalog.json".
struct EmojiCatalog {
    enum class Tab { recent, face, people, animals, food, places, objects, symbols };

    struct Variant {
        QString emoji;
        QString name;
        QString nameJa;
        double version = 0;

        bool operator==(const Variant&) const = default;
    };

    struct Item {
        QString emoji;
        QString name;
        QString nameJa;
        double version = 0;
        Tab tab = Tab::face;
        QList<Variant> variants;

        bool operator==(const Item&) const = default;
    };

    QList<Item> allItems;
    // Every item's and variant's emoji to the index of the item that carries it; of two
    // occurrences of one emoji the later wins.
    QHash<QString, qsizetype> lookup;

    EmojiCatalog() = default;
    explicit EmojiCatalog(QList<Item> items);

    // Built from the resource file on first use, once, and kept; empty when the file is
    // missing or unreadable.
    static const EmojiCatalog& shared();

    // The items of a catalogue document; none when anything in it is missing, mistyped or
    // names an unknown tab.
    static std::optional<QList<Item>> decode(const QByteArray& bytes);

    // The items of the tab that the system can draw, each with its drawable variants only.
    QList<Item> items(Tab tab, double maxVersion) const;
    // The whole item (all variants) that carries an item's or a variant's emoji.
    std::optional<Item> item(const QString& emoji) const;
};

template <> struct RawValues<EmojiCatalog::Tab> {
    using Tab = EmojiCatalog::Tab;
    static constexpr std::array<std::pair<Tab, std::u16string_view>, 8> cases{{
        {Tab::recent, u"recent"},
        {Tab::face, u"face"},
        {Tab::people, u"people"},
        {Tab::animals, u"animals"},
        {Tab::food, u"food"},
        {Tab::places, u"places"},
        {Tab::objects, u"objects"},
        {Tab::symbols, u"symbols"},
    }};
};

} // namespace vocapel
