#include "Dictation/RecordingStyle.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingStyle, ReadsOnlyItsTwoExactTexts)
{
    EXPECT_EQ(fromString<RecordingStyle>(u"toggle"), RecordingStyle::toggle);
    EXPECT_EQ(fromString<RecordingStyle>(u"hold"), RecordingStyle::hold);
    for (const char16_t* text : {u"", u"Hold", u" hold", u"press", u"toggle "})
        EXPECT_EQ(fromString<RecordingStyle>(text), std::nullopt);
    EXPECT_EQ(allCases<RecordingStyle>(),
        (QList<RecordingStyle>{RecordingStyle::toggle, RecordingStyle::hold}));
    EXPECT_EQ(toString(RecordingStyle::hold), QStringLiteral("hold"));
}
