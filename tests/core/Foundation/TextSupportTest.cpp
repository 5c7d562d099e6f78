#include "Foundation/TextSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>

using namespace vocapel;

namespace {

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// What the C library's printf gives, whatever locale the test process runs in.
QString printfInCLocale(double value, int precision)
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(cLocale);
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    uselocale(previous);
    freelocale(cLocale);
    return QString::fromLatin1(buffer);
}

} // namespace

TEST(TextSupportGraphemes, CountsUserPerceivedCharacters)
{
    struct Case {
        const char* name;
        QString text;
        qsizetype count;
    };
    const Case cases[] = {
        {"empty", u(u""), 0},
        {"ascii", u(u"abc"), 3},
        {"japanese", u(u"日本語"), 3},
        {"flag pair", u(u"\U0001F1EF\U0001F1F5"), 1},
        {"two flags", u(u"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8"), 2},
        {"zwj family", u(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"), 1},
        {"ka with combining voiced mark", u(u"か\u3099"), 1},
        {"cr lf", u(u"\r\n"), 1},
        {"lf cr is two", u(u"\n\r"), 2},
        {"skin tone", u(u"\U0001F44D\U0001F3FD"), 1},
        {"surrogate pair", u(u"\U00020BB7野家"), 3},
        {"mixed", u(u"a\U0001F1EF\U0001F1F5\r\nか\u3099"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextSupport::graphemeCount(c.text), c.count);
    }
}

TEST(TextSupportGraphemes, CutsNeverSplitACluster)
{
    const QString text
        = u(u"a\U0001F1EF\U0001F1F5\U0001F468\u200D\U0001F469\u200D\U0001F467\r\nか\u3099z");
    struct Case {
        qsizetype count;
        QString prefix;
        QString suffix;
    };
    const Case cases[] = {
        {0, u(u""), u(u"")},
        {-1, u(u""), u(u"")},
        {1, u(u"a"), u(u"z")},
        {2, u(u"a\U0001F1EF\U0001F1F5"), u(u"か\u3099z")},
        {3, u(u"a\U0001F1EF\U0001F1F5\U0001F468\u200D\U0001F469\u200D\U0001F467"),
            u(u"\r\nか\u3099z")},
        {4, u(u"a\U0001F1EF\U0001F1F5\U0001F468\u200D\U0001F469\u200D\U0001F467\r\n"),
            u(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\r\nか\u3099z")},
        {6, text, text},
        {100, text, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(TextSupport::prefixGraphemes(text, c.count), c.prefix);
        EXPECT_EQ(TextSupport::suffixGraphemes(text, c.count), c.suffix);
    }
    const QList<qsizetype> ends{1, 5, 13, 15, 17, 18};
    EXPECT_EQ(TextSupport::graphemeEnds(text), ends);
    EXPECT_TRUE(TextSupport::graphemeEnds(u(u"")).isEmpty());
}

TEST(TextSupportWhiteSpace, FollowsTheUnicodeWhiteSpaceSet)
{
    const char32_t white[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000,
        0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t c : white) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(TextSupport::isWhiteSpace(c));
    }
    const char32_t notWhite[] = {0x200B, 0xFEFF, 0x180E, 'a', 0x3001, 0x1F600};
    for (const char32_t c : notWhite) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(TextSupport::isWhiteSpace(c));
    }
}

TEST(TextSupportWhiteSpace, TrimsAndRemovesOnlyWhiteSpace)
{
    struct Case {
        const char* name;
        QString text;
        QString trimmed;
        QString removed;
    };
    const Case cases[] = {
        {"ideographic space", u(u"\u3000こんにちは\u3000"), u(u"こんにちは"), u(u"こんにちは")},
        {"zero width space kept", u(u"\u200Ba\u200B"), u(u"\u200Ba\u200B"), u(u"\u200Ba\u200B")},
        {"bom kept", u(u"\uFEFFa"), u(u"\uFEFFa"), u(u"\uFEFFa")},
        {"line breaks", u(u"\r\n a b \n\u2028"), u(u"a b"), u(u"ab")},
        {"inner kept by trim", u(u" a\u3000b "), u(u"a\u3000b"), u(u"ab")},
        {"only blanks", u(u" \t\u3000\n"), u(u""), u(u"")},
        {"surrogates untouched", u(u" \U00020BB7 "), u(u"\U00020BB7"), u(u"\U00020BB7")},
        {"empty", u(u""), u(u""), u(u"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextSupport::trimmed(c.text), c.trimmed);
        EXPECT_EQ(TextSupport::removingWhiteSpace(c.text), c.removed);
    }
}

TEST(TextSupportLines, EveryLineBreakCharacterEndsAPiece)
{
    struct Case {
        const char* name;
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        {"empty", u(u""), {u(u"")}},
        {"no break", u(u"abc"), {u(u"abc")}},
        {"lf", u(u"a\nb"), {u(u"a"), u(u"b")}},
        {"cr lf gives an empty piece", u(u"a\r\nb"), {u(u"a"), u(u""), u(u"b")}},
        {"trailing lf", u(u"a\n"), {u(u"a"), u(u"")}},
        {"vt ff", u(u"a\vb\fc"), {u(u"a"), u(u"b"), u(u"c")}},
        {"nel ls ps", u(u"a\u0085b\u2028c\u2029d"), {u(u"a"), u(u"b"), u(u"c"), u(u"d")}},
        {"lone cr", u(u"a\rb"), {u(u"a"), u(u"b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextSupport::splitLines(c.text), c.pieces);
    }
}

TEST(TextSupportLines, DropsOnlyALeadingByteOrderMark)
{
    EXPECT_EQ(TextSupport::droppingBOM(u(u"\uFEFFabc")), u(u"abc"));
    EXPECT_EQ(TextSupport::droppingBOM(u(u"\uFEFF\uFEFFabc")), u(u"\uFEFFabc"));
    EXPECT_EQ(TextSupport::droppingBOM(u(u"a\uFEFF")), u(u"a\uFEFF"));
    EXPECT_EQ(TextSupport::droppingBOM(u(u"")), u(u""));
}

TEST(TextSupportNumbers, ParsesStrictDecimalIntegers)
{
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    struct Case {
        QString text;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {u(u"0"), 0},
        {u(u"180"), 180},
        {u(u"+3"), 3},
        {u(u"-5"), -5},
        {u(u"-0"), 0},
        {u(u"007"), 7},
        {u(u"9223372036854775807"), maxValue},
        {u(u"-9223372036854775808"), minValue},
        {u(u"9223372036854775808"), std::nullopt},
        {u(u"-9223372036854775809"), std::nullopt},
        {u(u"99999999999999999999"), std::nullopt},
        {u(u""), std::nullopt},
        {u(u"+"), std::nullopt},
        {u(u"-"), std::nullopt},
        {u(u" 5"), std::nullopt},
        {u(u"5 "), std::nullopt},
        {u(u"\u30005"), std::nullopt},
        {u(u"1.0"), std::nullopt},
        {u(u"1e3"), std::nullopt},
        {u(u"0x10"), std::nullopt},
        {u(u"+-1"), std::nullopt},
        {u(u"１２"), std::nullopt},
        {u(u"٣"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TextSupport::parseDecimalInteger(c.text), c.value);
    }
}

TEST(TextSupportNumbers, FormatsAsPrintfInTheCLocale)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {1.25, 1, "1.2"},
        {1.35, 1, "1.4"},
        {0.125, 2, "0.12"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.05, 1, "0.1"},
        {-1.25, 1, "-1.2"},
        {-0.04, 1, "-0.0"},
        {0.0, 3, "0.000"},
        {12345678.9, 1, "12345678.9"},
        {1e21, 0, "1000000000000000000000"},
        {1.0 / 3.0, 3, "0.333"},
        {42, 0, "42"},
        {1.5, -1, "1.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = TextSupport::formatFixed(c.value, c.precision);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(text, printfInCLocale(c.value, c.precision));
    }
    EXPECT_EQ(TextSupport::formatFixed(std::numeric_limits<double>::infinity(), 1), "inf");
    EXPECT_EQ(TextSupport::formatFixed(-std::numeric_limits<double>::infinity(), 1), "-inf");
    EXPECT_EQ(TextSupport::formatFixed(std::nan(""), 1), "nan");
    // Long results are written whole, never cut or dropped.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(TextSupport::formatFixed(largest, 2), printfInCLocale(largest, 2));
    EXPECT_EQ(TextSupport::formatFixed(-largest, 400), printfInCLocale(-largest, 400));
}

TEST(TextSupportNumbers, RoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        double rounded;
    };
    const Case cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {0.456, 2, 0.46},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {0.004, 2, 0.0},
        {1.05, 1, 1.1},
        {123.0, 2, 123.0},
        {1e308, 1, 1e308},
        {-std::numeric_limits<double>::max(), 2, -std::numeric_limits<double>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(TextSupport::roundedHalfAwayFromZero(c.value, c.decimals), c.rounded);
    }
}

TEST(TextSupportGraphemes, DropsTheLastClusters)
{
    const QString text = u(u"a\U0001F1EF\U0001F1F5か\u3099z");
    struct Case {
        qsizetype count;
        QString expected;
    };
    const Case cases[] = {
        {0, text},
        {-2, text},
        {1, u(u"a\U0001F1EF\U0001F1F5か\u3099")},
        {2, u(u"a\U0001F1EF\U0001F1F5")},
        {3, u(u"a")},
        {4, u(u"")},
        {9, u(u"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(TextSupport::droppingLastGraphemes(text, c.count), c.expected);
    }
    EXPECT_EQ(TextSupport::droppingLastGraphemes(u"", 1), u(u""));
}

TEST(TextSupportNormalization, ComposesAndComparesCanonically)
{
    EXPECT_EQ(TextSupport::nfc(u"か\u3099"), u(u"が"));
    EXPECT_EQ(TextSupport::nfc(u"e\u0301"), u(u"\u00E9"));
    // Compatibility forms fold only under NFKC.
    EXPECT_EQ(TextSupport::nfc(u"ｶﾞ①"), u(u"ｶﾞ①"));
    EXPECT_EQ(TextSupport::nfkc(u"ｶﾞ①ＡＢ"), u(u"ガ1AB"));

    EXPECT_TRUE(TextSupport::canonicallyEqual(u"が", u"か\u3099"));
    EXPECT_TRUE(TextSupport::canonicallyEqual(u"", u""));
    EXPECT_FALSE(TextSupport::canonicallyEqual(u"ガ", u"ｶﾞ"));
    EXPECT_FALSE(TextSupport::canonicallyEqual(u"か", u"が"));
}

TEST(TextSupportNormalization, SuffixMatchesWholeClustersUnderCanonicalEquivalence)
{
    struct Case {
        const char16_t* text;
        const char16_t* suffix;
        bool expected;
    };
    const Case cases[] = {
        {u"今日は", u"は", true},
        {u"今日は", u"", true},
        {u"", u"", true},
        {u"", u"は", false},
        {u"今日は", u"日", false},
        {u"今日は", u"今日は", true},
        {u"今日は", u"あ今日は", false},
        {u"ながい", u"か\u3099い", true}, // decomposed suffix, composed text
        {u"なか\u3099", u"が", true},
        // The text's last cluster is "e" with an accent: a bare accent is no suffix.
        {u"cafe\u0301", u"\u0301", false},
        {u"cafe\u0301", u"\u00E9", true},
        {u"家族\U0001F468\u200D\U0001F469", u"\U0001F469", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " / "
            + QString::fromUtf16(c.suffix).toStdString());
        EXPECT_EQ(TextSupport::hasSuffix(c.text, c.suffix), c.expected);
    }
}
