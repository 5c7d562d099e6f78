#include "Foundation/KanaSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(KanaSupport, KatakanaBecomesHiraganaByCodePoint)
{
    struct Case {
        const char* katakana;
        const char* hiragana;
    };
    const Case cases[] = {
        {"トウキョウ", "とうきょう"},
        {"ハート", "はーと"}, // the prolonged sound mark stays
        {"コーヒー", "こーひー"},
        {"ァヴヵヶ", "ぁゔゕゖ"}, // U+30A1 and the end of the range U+30F6
        {"ヽヾ", "ゝゞ"},
        {"ヷヸヹヺ・ヿ", "ヷヸヹヺ・ヿ"}, // no hiragana counterpart
        {"ひらがなとABC漢字", "ひらがなとABC漢字"},
        {"ｶﾀｶﾅ", "ｶﾀｶﾅ"}, // half-width forms are not touched
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.katakana);
        EXPECT_EQ(KanaSupport::katakanaToHiragana(QString::fromUtf8(c.katakana)),
            QString::fromUtf8(c.hiragana));
    }
}
