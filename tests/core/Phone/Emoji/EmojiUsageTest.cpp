// test-labels: phone
#include "Phone/Emoji/EmojiUsage.h"

#include "Foundation/EncodingError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Entry = EmojiUsage::Entry;

namespace {

QStringList emojiOf(const EmojiUsage& usage)
{
    QStringList out;
    for (const Entry& e : usage.entries)
        out.append(e.emoji);
    return out;
}

// 200 distinct emoji from U+1F300 on, each used `count` times, the later ones more lately.
EmojiUsage fullRecord(qint64 count)
{
    QList<Entry> entries;
    for (int i = 0; i < int(EmojiUsage::keepCount); ++i)
        entries.append(Entry{
            QString::fromUcs4(std::u32string{char32_t(0x1F300 + i)}.data(), 1), count, 1000.0 + i});
    return EmojiUsage(entries);
}

} // namespace

TEST(EmojiUsageRecording, CountsTheUseAndRanksByCountThenLastUse)
{
    const EmojiUsage first = EmojiUsage().recording(u"👍"_s, 10);
    EXPECT_EQ(first.entries, (QList<Entry>{{u"👍"_s, 1, 10}}));

    const EmojiUsage usage({
        {u"😀"_s, 1, 500},
        {u"🐱"_s, 4, 50},
        {u"👍"_s, 3, 5},
        {u"🙏"_s, 4, 90},
        {u"🎉"_s, 5, 1},
        {u"✨"_s, 3, 80},
    });
    const EmojiUsage after = usage.recording(u"👍"_s, 70);
    // 👍 reaches 4 and passes the other count-4 entry with an earlier last use (🐱) but
    // not the one used later (🙏); the receiver is unchanged.
    EXPECT_EQ(after.entries,
        (QList<Entry>{{u"🎉"_s, 5, 1}, {u"🙏"_s, 4, 90}, {u"👍"_s, 4, 70}, {u"🐱"_s, 4, 50},
            {u"✨"_s, 3, 80}, {u"😀"_s, 1, 500}}));
    EXPECT_EQ(usage.entries.size(), 6);
    EXPECT_EQ(usage.entries[2], (Entry{u"👍"_s, 3, 5}));

    // A newer use at an equal count comes first; an old frequent use stays ahead.
    EXPECT_EQ(emojiOf(after.recording(u"😀"_s, 1000)),
        (QStringList{u"🎉"_s, u"🙏"_s, u"👍"_s, u"🐱"_s, u"✨"_s, u"😀"_s}));
    EXPECT_EQ(emojiOf(after.recording(u"✨"_s, 1000)),
        (QStringList{u"🎉"_s, u"✨"_s, u"🙏"_s, u"👍"_s, u"🐱"_s, u"😀"_s}));
}

TEST(EmojiUsageRecording, KeepsEntriesEqualInBothKeysInTheirOrderAndDropsDuplicates)
{
    const EmojiUsage usage(
        {{u"a"_s, 2, 5}, {u"b"_s, 2, 5}, {u"x"_s, 7, 1}, {u"c"_s, 2, 5}, {u"x"_s, 1, 9}});
    // The first entry of the emoji gives the previous count; every entry of it is replaced.
    EXPECT_EQ(usage.recording(u"x"_s, 3).entries,
        (QList<Entry>{{u"x"_s, 8, 3}, {u"a"_s, 2, 5}, {u"b"_s, 2, 5}, {u"c"_s, 2, 5}}));
}

TEST(EmojiUsageRecording, TheTwoHundredAndFirstEmojiDropsTheLastRanked)
{
    struct Case {
        const char* name;
        EmojiUsage before;
        QString dropped;
    };
    EmojiUsage mixed = fullRecord(2);
    mixed.entries[120].count = 1;
    mixed.entries[40].count = 1;
    const Case cases[] = {
        // Everything else counts 2 or more: the new count-1 entry is the one that goes.
        {"all used twice", fullRecord(2), u"🆕"_s},
        // Among count-1 entries the earliest last use goes.
        {"all used once", fullRecord(1), fullRecord(1).entries.first().emoji},
        {"two used once", mixed, mixed.entries[40].emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmojiUsage after = c.before.recording(u"🆕"_s, 5000);
        EXPECT_EQ(after.entries.size(), EmojiUsage::keepCount);
        QStringList expected = emojiOf(c.before);
        expected.append(u"🆕"_s);
        expected.removeOne(c.dropped);
        QStringList kept = emojiOf(after);
        std::sort(expected.begin(), expected.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, expected);
    }
}

TEST(EmojiUsageRecording, ACountAtTheLargestValueStaysThere)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    const EmojiUsage usage({{u"👍"_s, top, 1}, {u"🙏"_s, top, 2}});
    const EmojiUsage after = usage.recording(u"👍"_s, 3);
    EXPECT_EQ(after.entries, (QList<Entry>{{u"👍"_s, top, 3}, {u"🙏"_s, top, 2}}));
}

TEST(EmojiUsageRecent, ListsDrawableEmojiBestFirst)
{
    const EmojiCatalog catalog({
        EmojiCatalog::Item{u"👋"_s, u"n"_s, u"ja"_s, 0.6, EmojiCatalog::Tab::people,
            {{u"👋🏻"_s, u"n"_s, u"ja"_s, 1.0}, {u"👋🏼"_s, u"n"_s, u"ja"_s, 15.1}}},
        EmojiCatalog::Item{u"🫨"_s, u"n"_s, u"ja"_s, 15.1, EmojiCatalog::Tab::face, {}},
        EmojiCatalog::Item{u"🐱"_s, u"n"_s, u"ja"_s, 0.6, EmojiCatalog::Tab::animals, {}},
        EmojiCatalog::Item{u"🐶"_s, u"n"_s, u"ja"_s, 0.6, EmojiCatalog::Tab::animals, {}},
    });
    const EmojiUsage usage({
        {u"🐶"_s, 1, 1},
        {u"👋🏼"_s, 9, 1},
        {u"unknown"_s, 8, 1},
        {u"🫨"_s, 7, 1},
        {u"👋🏻"_s, 3, 1},
        {u"🐱"_s, 3, 2},
        {u"👋"_s, 2, 1},
    });
    struct Case {
        qsizetype limit;
        double maxVersion;
        QStringList expected;
    };
    const Case cases[] = {
        {10, 15.0, {u"🐱"_s, u"👋🏻"_s, u"👋"_s, u"🐶"_s}},
        {10, 15.1, {u"👋🏼"_s, u"🫨"_s, u"🐱"_s, u"👋🏻"_s, u"👋"_s, u"🐶"_s}},
        // Skipped entries do not use up the limit.
        {2, 15.0, {u"🐱"_s, u"👋🏻"_s}},
        {0, 15.0, {}},
        {-3, 15.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " at " << c.maxVersion);
        EXPECT_EQ(usage.recent(c.limit, c.maxVersion, catalog), c.expected);
    }
    // An emoji of the lookup that is neither the item nor one of its variants is not shown.
    EmojiCatalog odd = catalog;
    odd.lookup.insert(u"👋🏿"_s, 0);
    EXPECT_TRUE(EmojiUsage({{u"👋🏿"_s, 1, 1}}).recent(5, 16.0, odd).isEmpty());
}

TEST(EmojiUsageCodec, WritesSortedCompactVersionOne)
{
    EXPECT_EQ(EmojiUsageCodec::encode(EmojiUsage()), R"({"items":[],"version":1})");
    EXPECT_EQ(EmojiUsageCodec::encode(EmojiUsage({{u"👍"_s, 3, 1234.5}})),
        QByteArray(R"({"items":[{"c":3,"e":"👍","t":1234.5}],"version":1})"));
    // Entries in their current order, not ranked.
    EXPECT_EQ(EmojiUsageCodec::encode(EmojiUsage({{u"a"_s, 1, 1}, {u"b"_s, 9, 2}})),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":1},{"c":9,"e":"b","t":2}],"version":1})"));
    EXPECT_THROW(EmojiUsageCodec::encode(
                     EmojiUsage({{u"a"_s, 1, std::numeric_limits<double>::quiet_NaN()}})),
        EncodingError);
    EXPECT_THROW(
        EmojiUsageCodec::encode(EmojiUsage({{u"a"_s, 1, std::numeric_limits<double>::infinity()}})),
        EncodingError);
}

TEST(EmojiUsageCodec, ReadsBackWhatItWrites)
{
    const EmojiUsage usage({
        {u"👍"_s, 3, 757382400.125},
        {u"🧑🏻‍🤝‍🧑🏼"_s, std::numeric_limits<qint64>::max(), -2.5},
        {u"❤️"_s, 1, 0},
    });
    EXPECT_EQ(EmojiUsageCodec::decode(EmojiUsageCodec::encode(usage)), usage);
}

TEST(EmojiUsageCodec, AnythingButAVersionOneDocumentGivesAnEmptyRecord)
{
    const std::optional<QByteArray> documents[] = {
        std::nullopt,
        QByteArray(),
        QByteArray("{\"items\":["),
        QByteArray("[]"),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":1}],"version":2})"),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":1}],"version":"1"})"),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":1}]})"),
        QByteArray(R"({"version":1})"),
        QByteArray(R"({"items":{},"version":1})"),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":1},{"c":1,"e":"b"}],"version":1})"),
        QByteArray(R"({"items":[{"c":1,"t":1}],"version":1})"),
        QByteArray(R"({"items":[{"e":"a","t":1}],"version":1})"),
        QByteArray(R"({"items":[{"c":1.5,"e":"a","t":1}],"version":1})"),
        QByteArray(R"({"items":[{"c":"1","e":"a","t":1}],"version":1})"),
        QByteArray(R"({"items":[{"c":1,"e":"a","t":"now"}],"version":1})"),
        QByteArray(R"({"items":[["a"]],"version":1})"),
    };
    for (const std::optional<QByteArray>& bytes : documents) {
        SCOPED_TRACE(bytes ? bytes->toStdString() : std::string("absent"));
        EXPECT_EQ(EmojiUsageCodec::decode(bytes), EmojiUsage());
    }
    EXPECT_EQ(EmojiUsageCodec::decode(QByteArray(
                  R"({"version":1,"items":[{"e":"b","c":2,"t":9,"x":0},{"e":"a","c":5,"t":1}]})")),
        EmojiUsage({{u"b"_s, 2, 9}, {u"a"_s, 5, 1}}));
}
