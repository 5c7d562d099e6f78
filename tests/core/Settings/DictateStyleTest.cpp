#include "Settings/DictateStyle.h"
#include "History/DictionaryEntry.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(DictateStyle, RawValuesTitlesAndFallback)
{
    struct Case {
        DictateStyle style;
        const char* raw;
        const char* title;
    };
    const Case cases[] = {
        {DictateStyle::formal, "formal", "整形"},
        {DictateStyle::light, "light", "軽めの整形"},
        {DictateStyle::verbatim, "verbatim", "そのまま"},
    };
    ASSERT_EQ(DictateStyles::allCases.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(DictateStyles::allCases[i], c.style);
        EXPECT_EQ(toString(c.style), QString::fromUtf8(c.raw));
        EXPECT_EQ(title(c.style), QString::fromUtf8(c.title));
        EXPECT_EQ(DictateStyles::fromString(QString::fromUtf8(c.raw)), c.style);
        EXPECT_EQ(DictateStyles::normalized(QString::fromUtf8(c.raw)), c.style);
    }
    for (const char* other : {"", "Light", "VERBATIM", " light", "casual"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(DictateStyles::fromString(QString::fromUtf8(other)), std::nullopt);
        EXPECT_EQ(DictateStyles::normalized(QString::fromUtf8(other)), DictateStyle::formal);
    }
}

TEST(DictionaryEntry, EqualityIncludesTheIdentity)
{
    const DictionaryEntry a{.surface = "東京駅", .reading = "とうきょうえき", .wrongs = {"東京液"}};
    const DictionaryEntry b{.surface = "東京駅", .reading = "とうきょうえき", .wrongs = {"東京液"}};
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a, b);
    DictionaryEntry copy = a;
    EXPECT_EQ(copy, a);
    copy.wrongs.append("トウキョウエキ");
    EXPECT_NE(copy, a);
}
