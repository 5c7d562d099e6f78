#include "Dictation/AudioRetentionPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(AudioRetentionPolicy, TextsTitlesAndOrder)
{
    struct Case {
        AudioRetentionPolicy policy;
        const char16_t* raw;
        const char* title;
    };
    const Case cases[] = {
        {AudioRetentionPolicy::none, u"none", "保持しない"},
        {AudioRetentionPolicy::failed, u"failed", "失敗したときだけ保持"},
        {AudioRetentionPolicy::all, u"all", "すべて保持"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(fromString<AudioRetentionPolicy>(c.raw), c.policy);
        EXPECT_EQ(toString(c.policy), QString::fromUtf16(c.raw));
        EXPECT_EQ(title(c.policy), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(allCases<AudioRetentionPolicy>(),
        (QList<AudioRetentionPolicy>{
            AudioRetentionPolicy::none, AudioRetentionPolicy::failed, AudioRetentionPolicy::all}));
    for (const char16_t* text : {u"", u"All", u"always", u"failed "})
        EXPECT_EQ(fromString<AudioRetentionPolicy>(text), std::nullopt);
}
