#include "History/DiffLearner.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vocapel;

namespace vocapel {
void PrintTo(const LearnedPair& pair, std::ostream* os)
{
    *os << "(" << pair.original.toStdString() << " → " << pair.corrected.toStdString() << ")";
}
} // namespace vocapel

namespace {

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(DiffLearnerSimilarity, ComparesCharactersUpToCanonicalEquivalence)
{
    struct Case {
        const char* name;
        QString a;
        QString b;
        double similarity;
        bool bigChange;
    };
    const Case cases[] = {
        {"both empty", u(u""), u(u""), 1.0, false},
        {"original empty", u(u""), u(u"あいう"), 0.0, true},
        {"correction empty", u(u"あいう"), u(u""), 0.0, true},
        {"identical", u(u"東京特許局"), u(u"東京特許局"), 1.0, false},
        {"one of ten replaced is exactly 0.9", u(u"0123456789"), u(u"0123456X89"), 0.9, false},
        {"one of nine replaced", u(u"012345678"), u(u"0123X5678"), 16.0 / 18.0, true},
        {"two inserted", u(u"東京特許局"), u(u"東京特許許可局"), 10.0 / 12.0, true},
        {"ga and ka with a combining voiced mark", u(u"東京が好き"), u(u"東京か\u3099好き"), 1.0,
            false},
        {"angstrom sign and a with ring", u(u"\u212B"), u(u"A\u030A"), 1.0, false},
        {"half-width kana is another character", u(u"ｶ"), u(u"カ"), 0.0, true},
        {"a skin tone makes another character", u(u"\U0001F44D\U0001F3FD"), u(u"\U0001F44D"), 0.0,
            true},
        {"flags count as one character each", u(u"\U0001F1EF\U0001F1F5a"),
            u(u"\U0001F1FA\U0001F1F8a"), 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(DiffLearner::similarity(c.a, c.b), c.similarity);
        EXPECT_EQ(DiffLearner::isBigChange(c.a, c.b), c.bigChange);
    }
}

TEST(DiffLearnerPairs, KeepsShortCorrectionsWithTheirContext)
{
    struct Case {
        const char* name;
        QString original;
        QString corrected;
        QList<LearnedPair> pairs;
    };
    const LearnedPair patent{u(u"東京特許局"), u(u"東京特許許可局")};
    const LearnedPair meeting{u(u"かいぎ"), u(u"会議")};
    const Case cases[] = {
        {"insertion inside a kanji word", u(u"東京特許局"), u(u"東京特許許可局"), {patent}},
        {"hiragana around a replaced word", u(u"きょうはかいぎです"), u(u"きょうは会議です"),
            {meeting}},
        {"removal", u(u"東京特許許可局"), u(u"東京特許局"),
            {{u(u"東京特許許可局"), u(u"東京特許局")}}},
        {"both empty", u(u""), u(u""), {}},
        {"original empty", u(u""), u(u"東京特許局"), {}},
        {"correction empty", u(u"東京特許局"), u(u""), {}},
        {"identical", u(u"東京特許局"), u(u"東京特許局"), {}},
        {"canonically equal", u(u"東京か\u3099"), u(u"東京が"), {}},
        {"one character between hiragana", u(u"これはあです"), u(u"これはいです"), {}},
        {"punctuation and brackets stop the context", u(u"【議題】東京特許局。明日"),
            u(u"【議題】東京特許許可局。明日"), {patent}},
        {"commas stop the context", u(u"明日、東京特許局、会議"), u(u"明日、東京特許許可局、会議"),
            {patent}},
        {"ten characters of context before", u(u"abcdefghijklX"), u(u"abcdefghijklY"),
            {{u(u"cdefghijklX"), u(u"cdefghijklY")}}},
        {"ten characters of context after", u(u"Xabcdefghijkl"), u(u"Yabcdefghijkl"),
            {{u(u"Xabcdefghij"), u(u"Yabcdefghij")}}},
        {"a change inside a long word is too long", u(u"abcdefghijklmXnopqrstuvwxyz"),
            u(u"abcdefghijklmYnopqrstuvwxyz"), {}},
        {"fifteen characters are kept", u(u"abcdefghijKLMNO"), u(u"abcdefghijklmno"),
            {{u(u"abcdefghijKLMNO"), u(u"abcdefghijklmno")}}},
        {"sixteen characters are not", u(u"abcdefghijKLMNOP"), u(u"abcdefghijklmnop"), {}},
        {"a line feed inside a word", u(u"東京タワー"), u(u"東京\nタワー"), {}},
        {"a space inside a word", u(u"東京タワー"), u(u"東京 タワー"),
            {{u(u"東京タワー"), u(u"東京 タワー")}}},
        {"a space added next to a space", u(u"ABC DEF"), u(u"ABC  DEF"), {}},
        {"the same correction twice", u(u"きょうはかいぎです。あすもかいぎです"),
            u(u"きょうは会議です。あすも会議です"), {meeting, meeting}},
        {"changes in the order of the text", u(u"東京特許局、きょうはかいぎです"),
            u(u"東京特許許可局、きょうは会議です"), {patent, meeting}},
        {"characters counted and kept as written", u(u"cafe\u0301X"), u(u"caféY"),
            {{u(u"cafe\u0301X"), u(u"caféY")}}},
        {"context clamped to the corrected text", u(u"ABCDEFGX"), u(u"FGY"),
            {{u(u"ABCDEFGX"), u(u"FGY")}, {u(u"ABCDEFGX"), u(u"FGY")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiffLearner::extractPairs(c.original, c.corrected), c.pairs);
    }
}
