// test-labels: phone
#include "Phone/Emoji/EmojiCatalog.h"
#include "Phone/Emoji/EmojiSupport.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Tab = EmojiCatalog::Tab;

namespace {

EmojiCatalog::Item item(
    const QString& emoji, double version, Tab tab, QList<EmojiCatalog::Variant> variants = {})
{
    return EmojiCatalog::Item{
        emoji, emoji + u" name"_s, emoji + u" ja"_s, version, tab, std::move(variants)};
}

EmojiCatalog::Variant variant(const QString& emoji, double version)
{
    return EmojiCatalog::Variant{emoji, emoji + u" name"_s, emoji + u" ja"_s, version};
}

QStringList emojiOf(const QList<EmojiCatalog::Item>& items)
{
    QStringList out;
    for (const EmojiCatalog::Item& i : items) {
        QString line = i.emoji;
        for (const EmojiCatalog::Variant& v : i.variants)
            line += u' ' + v.emoji;
        out.append(line);
    }
    return out;
}

} // namespace

TEST(EmojiSupport, MapsTheSystemVersionToTheHighestDrawableEmojiVersion)
{
    struct Case {
        int major, minor;
        double expected;
    };
    const Case cases[] = {
        {16, 7, 15.0},
        {17, 0, 15.0},
        {17, 3, 15.0},
        {17, 4, 15.1},
        {17, 9, 15.1},
        {18, 0, 15.1},
        {18, 3, 15.1},
        {18, 4, 16.0},
        {18, 7, 16.0},
        {19, 0, 16.0},
        {26, 0, 16.0},
        {3, 9, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        EXPECT_EQ(EmojiSupport::maxVersion(c.major, c.minor), c.expected);
    }
}

TEST(EmojiCatalogTab, IsStoredByItsEightNamesInOrder)
{
    EXPECT_EQ(allCases<Tab>(),
        (QList<Tab>{Tab::recent, Tab::face, Tab::people, Tab::animals, Tab::food, Tab::places,
            Tab::objects, Tab::symbols}));
    for (Tab tab : allCases<Tab>())
        EXPECT_EQ(fromString<Tab>(toString(tab)), tab);
    EXPECT_EQ(toString(Tab::places), u"places");
    EXPECT_EQ(fromString<Tab>(u"Face"), std::nullopt);
    EXPECT_EQ(fromString<Tab>(u"flags"), std::nullopt);
}

TEST(EmojiCatalogDecode, ReadsItemsWithOptionalVariants)
{
    const QByteArray bytes = R"({"items":[
        {"e":"👋","n":"waving hand","ja":"手を振る","v":0.6,"t":"people","extra":1,
         "var":[{"e":"👋🏻","n":"waving hand: light","ja":"手を振る: 薄い肌色","v":1}]},
        {"e":"🐱","n":"cat face","ja":"ネコの顔","v":0.6,"t":"animals"},
        {"e":"🕐","n":"one o'clock","ja":"1時","v":0.6,"t":"recent","var":null}
    ],"other":true})";
    const std::optional<QList<EmojiCatalog::Item>> items = EmojiCatalog::decode(bytes);
    ASSERT_TRUE(items);
    const QList<EmojiCatalog::Item> expected{
        EmojiCatalog::Item{u"👋"_s, u"waving hand"_s, u"手を振る"_s, 0.6, Tab::people,
            {EmojiCatalog::Variant{
                u"👋🏻"_s, u"waving hand: light"_s, u"手を振る: 薄い肌色"_s, 1.0}}},
        EmojiCatalog::Item{u"🐱"_s, u"cat face"_s, u"ネコの顔"_s, 0.6, Tab::animals, {}},
        EmojiCatalog::Item{u"🕐"_s, u"one o'clock"_s, u"1時"_s, 0.6, Tab::recent, {}},
    };
    EXPECT_EQ(*items, expected);
}

TEST(EmojiCatalogDecode, OneFaultyMemberMakesTheWholeFileUnreadable)
{
    const QByteArray good = R"({"e":"🐱","n":"cat","ja":"ネコ","v":0.6,"t":"animals"})";
    struct Case {
        const char* name;
        QByteArray faulty;
    };
    const Case cases[] = {
        {"unknown tab", R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6,"t":"flags"})"},
        {"no ja", R"({"e":"🐶","n":"dog","v":0.6,"t":"animals"})"},
        {"no e", R"({"n":"dog","ja":"イヌ","v":0.6,"t":"animals"})"},
        {"no n", R"({"e":"🐶","ja":"イヌ","v":0.6,"t":"animals"})"},
        {"no v", R"({"e":"🐶","n":"dog","ja":"イヌ","t":"animals"})"},
        {"no t", R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6})"},
        {"version as text", R"({"e":"🐶","n":"dog","ja":"イヌ","v":"0.6","t":"animals"})"},
        {"ja null", R"({"e":"🐶","n":"dog","ja":null,"v":0.6,"t":"animals"})"},
        {"tab as number", R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6,"t":3})"},
        {"var an object", R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6,"t":"animals","var":{}})"},
        {"variant without ja",
            R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6,"t":"animals","var":[{"e":"x","n":"x","v":1}]})"},
        {"variant not an object",
            R"({"e":"🐶","n":"dog","ja":"イヌ","v":0.6,"t":"animals","var":["🐕"]})"},
        {"item not an object", R"("🐶")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            EmojiCatalog::decode("{\"items\":[" + good + "," + c.faulty + "]}"), std::nullopt);
    }
    // The good item alone reads, so each failure above comes from the faulty one.
    EXPECT_TRUE(EmojiCatalog::decode("{\"items\":[" + good + "]}"));

    for (const QByteArray& document : {QByteArray(), QByteArray("{"), QByteArray("[]"),
             QByteArray(R"({"items":{}})"), QByteArray(R"({"list":[]})")}) {
        SCOPED_TRACE(document.toStdString());
        EXPECT_EQ(EmojiCatalog::decode(document), std::nullopt);
    }
}

TEST(EmojiCatalog, LookupFindsItemsAndVariantsAndTheLastOccurrenceWins)
{
    const EmojiCatalog catalog({
        item(u"👋"_s, 0.6, Tab::people, {variant(u"👋🏻"_s, 1.0), variant(u"👋🏿"_s, 1.0)}),
        item(u"🐱"_s, 0.6, Tab::animals),
        item(u"🐈"_s, 0.7, Tab::animals, {variant(u"🐱"_s, 0.7)}),
    });
    EXPECT_EQ(catalog.lookup.value(u"👋"_s), 0);
    EXPECT_EQ(catalog.lookup.value(u"👋🏿"_s), 0);
    EXPECT_EQ(catalog.lookup.value(u"🐱"_s), 2);
    EXPECT_EQ(catalog.lookup.size(), 5);

    // A variant's emoji gives the whole item that carries it, all variants included.
    EXPECT_EQ(catalog.item(u"👋🏻"_s), catalog.allItems[0]);
    EXPECT_EQ(catalog.item(u"🐱"_s)->emoji, u"🐈");
    EXPECT_EQ(catalog.item(u"🐶"_s), std::nullopt);
}

TEST(EmojiCatalog, ItemsOfATabKeepOnlyDrawableItemsAndVariants)
{
    const EmojiCatalog catalog({
        item(u"🫨"_s, 15.0, Tab::face),
        item(u"👋"_s, 0.6, Tab::people,
            {variant(u"👋🏻"_s, 1.0), variant(u"👋🏼"_s, 15.1),
                variant(u"👋🏽"_s, 15.0)}),
        item(u"🙂‍↔️"_s, 15.1, Tab::face),
        item(u"😀"_s, 1.0, Tab::face, {variant(u"x"_s, 16.0)}),
        item(u"🕐"_s, 0.6, Tab::recent),
    });
    EXPECT_EQ(emojiOf(catalog.items(Tab::face, 15.0)), (QStringList{u"🫨"_s, u"😀"_s}));
    EXPECT_EQ(emojiOf(catalog.items(Tab::face, 16.0)),
        (QStringList{u"🫨"_s, u"🙂‍↔️"_s, u"😀 x"_s}));
    EXPECT_EQ(
        emojiOf(catalog.items(Tab::people, 15.0)), (QStringList{u"👋 👋🏻 👋🏽"_s}));
    EXPECT_EQ(emojiOf(catalog.items(Tab::people, 0.6)), (QStringList{u"👋"_s}));
    EXPECT_EQ(emojiOf(catalog.items(Tab::people, 0.5)), QStringList());
    EXPECT_EQ(emojiOf(catalog.items(Tab::recent, 15.0)), (QStringList{u"🕐"_s}));
    EXPECT_TRUE(catalog.items(Tab::symbols, 16.0).isEmpty());
    // The stored item keeps every variant.
    EXPECT_EQ(catalog.item(u"👋"_s)->variants.size(), 3);
}
