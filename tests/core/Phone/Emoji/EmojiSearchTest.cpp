// test-labels: phone
#include "Phone/Emoji/EmojiSearch.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Tab = EmojiCatalog::Tab;

namespace {

EmojiCatalog::Item item(const QString& emoji, const QString& nameJa, double version = 1.0,
    QList<EmojiCatalog::Variant> variants = {})
{
    return EmojiCatalog::Item{emoji, u"name"_s, nameJa, version, Tab::symbols, std::move(variants)};
}

// A few hearts, animals and faces, with keyword lists in the resource's form.
EmojiSearch fixtureSearch()
{
    const QList<EmojiCatalog::Item> items{
        item(u"💕"_s, u"2つのハート"_s, 0.6),
        item(u"\u2764\uFE0F"_s, u"赤いハート"_s, 0.6),
        item(u"🩷"_s, u"ピンクのハート"_s, 15.0),
        item(u"🫶"_s, u"ハートの手"_s, 14.0,
            {EmojiCatalog::Variant{u"🫶🏻"_s, u"n"_s, u"ハートの手: 薄い肌色"_s, 14.0}}),
        item(u"🐱"_s, u"ネコの顔"_s, 0.6),
        item(u"🐶"_s, u"イヌの顔"_s, 0.6),
        item(u"🐕"_s, u"イヌ"_s, 0.7),
        item(u"🦮"_s, u"盲導犬"_s, 12.0),
        item(u"🫥"_s, u"\u3000"_s, 14.0),
    };
    const QHash<QString, QStringList> keywords{
        {u"💕"_s, {u"ハート"_s, u"恋"_s}},
        {u"\u2764\uFE0F"_s, {u"ハート"_s, u"はーと"_s}},
        {u"🩷"_s, {u"ハート"_s}},
        {u"🫶"_s, {u"ハート"_s}},
        {u"🫶🏻"_s, {u"ハート"_s, u"手"_s}},
        {u"🐶"_s, {u"いぬ"_s, u"犬"_s}},
        {u"🐕"_s, {u"いぬ"_s, u"犬"_s}},
        {u"🦮"_s, {u"犬"_s}},
        {u"🐈"_s, {u"ねこ"_s}},
    };
    return EmojiSearch(items, keywords);
}

} // namespace

TEST(EmojiSearchNormalize, FoldsWidthCaseAndKatakana)
{
    const std::pair<QString, QString> cases[] = {
        {u"ハート"_s, u"はーと"_s},
        {u"ＯＫ"_s, u"ok"_s},
        {u"ｺｰﾋｰ"_s, u"こーひー"_s},
        {u"ビール"_s, u"びーる"_s},
        {u"  ネコ\n"_s, u"ねこ"_s},
        {u"\u3000Ｈｅａｒｔ\u3000"_s, u"heart"_s},
        {u"ヴァイオリン"_s, u"ゔぁいおりん"_s},
        {u"ヽヾ"_s, u"ゝゞ"_s},
        {u"ー"_s, u"ー"_s},
        {u"漢字とカナ"_s, u"漢字とかな"_s},
        // Katakana without a hiragana counterpart stays.
        {u"ヷヺ"_s, u"ヷヺ"_s},
        {u" \t\n"_s, QString()},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(EmojiSearch::normalize(text), expected);
    }
}

TEST(EmojiSearchIndex, FilesEachEmojiOnceUnderEveryNormalisedNameAndKeyword)
{
    const EmojiSearch search = fixtureSearch();
    // Catalogue order, an item before its variants; ❤️ is filed once although both its
    // keywords normalise to the same key.
    EXPECT_EQ(search.index.value(u"はーと"_s),
        (QStringList{u"💕"_s, u"\u2764\uFE0F"_s, u"🩷"_s, u"🫶"_s, u"🫶🏻"_s}));
    EXPECT_EQ(search.index.value(u"ねこの顔"_s), QStringList{u"🐱"_s});
    EXPECT_EQ(search.index.value(u"手"_s), QStringList{u"🫶🏻"_s});
    // The English name is not indexed, keywords of emoji outside the catalogue are unused,
    // and a name that normalises to nothing files nothing.
    EXPECT_FALSE(search.index.contains(u"name"_s));
    EXPECT_FALSE(search.index.contains(u"ねこ"_s));
    EXPECT_FALSE(search.index.contains(QString()));
    EXPECT_EQ(search.versions.value(u"🫶🏻"_s), 14.0);
    EXPECT_EQ(search.versions.size(), 10);
}

TEST(EmojiSearchIndex, ALaterOccurrenceOfAnEmojiSetsItsVersion)
{
    const EmojiSearch search({item(u"🐱"_s, u"ねこ"_s, 0.6), item(u"🐱"_s, u"ねこ"_s, 16.0)}, {});
    EXPECT_EQ(search.versions.value(u"🐱"_s), 16.0);
    EXPECT_EQ(search.index.value(u"ねこ"_s), QStringList{u"🐱"_s});
    EXPECT_TRUE(search.emojis({u"ねこ"_s}, 15.0, 5).isEmpty());
}

TEST(EmojiSearchMatching, OffersFavouritesFirstThenIndexedEmojiOnceEach)
{
    const EmojiSearch search = fixtureSearch();
    struct Case {
        const char* name;
        QStringList readings;
        double maxVersion;
        qsizetype limit;
        QStringList expected;
    };
    const Case cases[] = {
        {"heart favourite first, once", {u"ハート"_s}, 15.0, 10,
            {u"\u2764\uFE0F"_s, u"💕"_s, u"🩷"_s, u"🫶"_s, u"🫶🏻"_s}},
        {"newer emoji left out", {u"ハート"_s}, 14.0, 10,
            {u"\u2764\uFE0F"_s, u"💕"_s, u"🫶"_s, u"🫶🏻"_s}},
        {"favourite above the version", {u"ハート"_s}, 0.5, 10, {}},
        {"two readings find one emoji once, where first found", {u"いぬ"_s, u"犬"_s}, 15.0, 10,
            {u"🐶"_s, u"🐕"_s, u"🦮"_s}},
        {"favourites of every reading come first", {u"犬"_s, u"ねこ"_s}, 15.0, 10,
            {u"🐱"_s, u"🐶"_s, u"🐕"_s, u"🦮"_s}},
        {"limit cuts", {u"ハート"_s}, 15.0, 3, {u"\u2764\uFE0F"_s, u"💕"_s, u"🩷"_s}},
        {"limit reached by favourites", {u"ねこ"_s, u"いぬ"_s}, 15.0, 1, {u"🐱"_s}},
        {"limit 0", {u"ハート"_s}, 15.0, 0, {}},
        {"negative limit", {u"ハート"_s}, 15.0, -1, {}},
        {"no readings", {}, 15.0, 10, {}},
        {"empty reading", {u"\u3000"_s}, 15.0, 10, {}},
        {"whole keys only", {u"はー"_s, u"ハートの"_s}, 15.0, 10, {}},
        // 👌 is not in this catalogue, so its favourite is skipped.
        {"favourite missing from the catalogue", {u"ＯＫ"_s}, 15.0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search.emojis(c.readings, c.maxVersion, c.limit), c.expected);
    }
}

TEST(EmojiSearchMatching, ReturnsExactlyTheFirstAcceptedUpToTheLimit)
{
    QList<EmojiCatalog::Item> items;
    QStringList all;
    for (int i = 0; i < 10; ++i) {
        const QString emoji = QString(QChar(0x2460 + i));
        items.append(item(emoji, u"マル"_s, i < 5 ? 1.0 : 2.0));
        all.append(emoji);
    }
    const EmojiSearch search(items, {});
    EXPECT_EQ(search.emojis({u"まる"_s}, 2.0, 3), all.mid(0, 3));
    EXPECT_EQ(search.emojis({u"まる"_s}, 2.0, 100), all);
    EXPECT_EQ(search.emojis({u"まる"_s}, 1.0, 100), all.mid(0, 5));
}

TEST(EmojiSearchKeywords, ReadsTheKeywordDocumentOrNothing)
{
    EXPECT_EQ(EmojiSearch::decodeKeywords(R"({"🐱":["ねこ","ネコ"],"🐶":[]})"),
        (QHash<QString, QStringList>{{u"🐱"_s, {u"ねこ"_s, u"ネコ"_s}}, {u"🐶"_s, QStringList()}}));
    for (const QByteArray& bytes :
        {QByteArray(), QByteArray("{"), QByteArray(R"(["🐱"])"), QByteArray(R"({"🐱":"ねこ"})"),
            QByteArray(R"({"🐱":["ねこ",1]})"), QByteArray(R"({"🐱":["ねこ"],"🐶":null})")}) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_TRUE(EmojiSearch::decodeKeywords(bytes).isEmpty());
    }
}
