// test-labels: phone
#include "Phone/Keyboard/FlickTable.h"
#include "Phone/Compose/KanaModifier.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using D = FlickDirection;

std::string traceOf(double dx, double dy)
{
    return "dx " + std::to_string(dx) + " dy " + std::to_string(dy);
}

} // namespace

TEST(FlickDirection, RawValuesAndNames)
{
    const char* names[] = {"center", "left", "up", "right", "down"};
    for (int raw = 0; raw < 5; ++raw) {
        const auto direction = FlickDirection::fromRawValue(raw);
        ASSERT_TRUE(direction);
        EXPECT_EQ(direction->rawValue(), raw);
        EXPECT_EQ(direction->name(), names[raw]);
        EXPECT_EQ(FlickDirection::fromName(names[raw]), direction);
        EXPECT_EQ(FlickDirection::allCases()[raw], *direction);
    }
    EXPECT_EQ(FlickDirection::fromRawValue(-1), std::nullopt);
    EXPECT_EQ(FlickDirection::fromRawValue(5), std::nullopt);
    EXPECT_EQ(FlickDirection::fromName("Up"), std::nullopt);
}

TEST(FlickDirection, ResolvesSectorsBordersAndThresholds)
{
    struct Case {
        double dx;
        double dy;
        FlickThresholds thresholds;
        FlickDirection expected;
    };
    const Case cases[] = {
        {10, 10, FlickThresholds(14), D::down}, // 45 degrees, distance 14.14
        {10, 10, FlickThresholds(15), D::center},
        {-10, 0, FlickThresholds(10), D::left}, // distance equal to the threshold
        {0, -12, FlickThresholds(20, 5, 5, 5), D::center}, // up needs 20
        {0, -20, FlickThresholds(20, 5, 5, 5), D::up},
        {10, -10, FlickThresholds(14), D::right}, // 315 belongs to right
        {-10, 10, FlickThresholds(14), D::left}, // 135 belongs to left
        {-10, -10, FlickThresholds(14), D::up}, // 225 belongs to up
        {10, 0, FlickThresholds(10, 10, 10, 11), D::center}, // right's own threshold
        {0, 9, FlickThresholds(1, 9, 1, 1), D::down},
        {-1, -0.0001, FlickThresholds(1), D::left}, // negative angle lifted to 180.006
        {5, -0.0001, FlickThresholds(1), D::right}, // lifted to 359.999
        {0, 0, FlickThresholds(1), D::center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(traceOf(c.dx, c.dy));
        EXPECT_EQ(FlickDirection::resolve(c.dx, c.dy, c.thresholds), c.expected);
    }
    EXPECT_EQ(FlickDirection::resolve(-10, 0, 10.0), D::left);
    EXPECT_EQ(FlickDirection::resolve(-10, 0, 10.5), D::center);
}

TEST(FlickDirection, LearnedBoundariesTurnTheSectors)
{
    EXPECT_EQ(FlickBoundaries::standard(), (FlickBoundaries{315, 45, 135, 225}));
    const FlickBoundaries turned{300, 60, 150, 240};
    struct Case {
        double dx;
        double dy;
        FlickDirection standard;
        FlickDirection learned;
    };
    const Case cases[] = {
        {10, 10, D::down, D::right}, // 45: right until 60 now
        {-10, 10, D::left, D::down}, // 135: down until 150
        {-10, -10, D::up, D::left}, // 225: left until 240
        {10, -10, D::right, D::right}, // 315: still right
        {5, -10, D::up, D::up}, // about 296.6: up until 300
        {0, 10, D::down, D::down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(traceOf(c.dx, c.dy));
        const FlickThresholds thresholds(5);
        EXPECT_EQ(FlickDirection::resolve(c.dx, c.dy, thresholds), c.standard);
        EXPECT_EQ(FlickDirection::resolve(c.dx, c.dy, thresholds, FlickBoundaries::standard()),
            c.standard);
        EXPECT_EQ(FlickDirection::resolve(c.dx, c.dy, thresholds, turned), c.learned);
    }
}

TEST(FlickThresholds, SubscriptGivesEachDirectionsField)
{
    const FlickThresholds thresholds(1, 2, 3, 4);
    EXPECT_EQ(thresholds[D::up], 1);
    EXPECT_EQ(thresholds[D::down], 2);
    EXPECT_EQ(thresholds[D::left], 3);
    EXPECT_EQ(thresholds[D::right], 4);
    EXPECT_EQ(thresholds[D::center], 0);
    EXPECT_EQ(FlickThresholds(7), FlickThresholds(7, 7, 7, 7));
}

TEST(FlickTable, EveryKeyTypesItsFiveCharacters)
{
    const QString table[][6] = {
        {"あ", "あ", "い", "う", "え", "お"},
        {"か", "か", "き", "く", "け", "こ"},
        {"さ", "さ", "し", "す", "せ", "そ"},
        {"た", "た", "ち", "つ", "て", "と"},
        {"な", "な", "に", "ぬ", "ね", "の"},
        {"は", "は", "ひ", "ふ", "へ", "ほ"},
        {"ま", "ま", "み", "む", "め", "も"},
        {"や", "や", QString(QChar(0xFF08)), "ゆ", QString(QChar(0xFF09)), "よ"},
        {"ら", "ら", "り", "る", "れ", "ろ"},
        {"わ", "わ", "を", "ん", QString(QChar(0x30FC)), QString(QChar(0x301C))},
        {"、。?!", "、", "。", QString(QChar(0xFF1F)), QString(QChar(0xFF01)),
            QString(QChar(0x2026))},
    };
    ASSERT_EQ(FlickTable::rows().size(), 11);
    for (const auto& row : table) {
        SCOPED_TRACE(row[0].toStdString());
        for (FlickDirection direction : FlickDirection::allCases()) {
            EXPECT_EQ(FlickTable::rows().value(row[0]).value(direction.rawValue()),
                row[1 + direction.rawValue()]);
            EXPECT_EQ(FlickTable::character(row[0], direction, "、", "。"),
                row[1 + direction.rawValue()]);
        }
    }
    EXPECT_EQ(FlickTable::keys(),
        (QStringList{
            "あ", "か", "さ", "た", "な", "は", "ま", "や", "ら", "わ", "、。?!", "゛゜小"}));
}

TEST(FlickTable, PunctuationKeyTakesTheConfiguredCommaAndPeriod)
{
    struct Case {
        const char* key;
        FlickDirection direction;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"、", D::center, "，"},
        {"、", D::left, "．"},
        {"、", D::down, "…"},
        {"、。?!", D::center, "，"},
        {"、。?!", D::up, "？"},
        {"、。?!", D::right, "！"},
        {"゛゜小", D::center, std::nullopt},
        {"a", D::center, std::nullopt},
        {"", D::center, std::nullopt},
        {"。", D::center, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(
            FlickTable::character(QString::fromUtf8(c.key), c.direction, "，", "．"), c.expected);
    }
}

TEST(AlphaFlickTable, CharactersAndMissingEntries)
{
    struct Case {
        const char* key;
        FlickDirection direction;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"PQRS", D::right, "s"},
        {"TUV", D::right, std::nullopt},
        {"TUV", D::down, "8"},
        {"ABC", D::center, "a"},
        {"WXYZ", D::right, "z"},
        {"@#/&", D::down, "1"},
        {"'\"()", D::center, "'"},
        {"'\"()", D::left, "\""},
        {"'\"()", D::down, "0"},
        {".,?!", D::down, "_"},
        {"a/A", D::center, std::nullopt},
        {"abc", D::center, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AlphaFlickTable::character(QString::fromUtf8(c.key), c.direction), c.expected);
    }
    EXPECT_EQ(AlphaFlickTable::keys().size(), 12);
    EXPECT_EQ(AlphaFlickTable::keys().last(), "a/A");
    EXPECT_EQ(AlphaFlickTable::keys()[9], "'\"()");
}

TEST(SymbolTable, FourRowsOfSymbols)
{
    const QList<QStringList>& rows = SymbolTable::rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].join(""), "!@#$%^&*()");
    EXPECT_EQ(rows[1].join(""), "-_=+{}|[]\\");
    EXPECT_EQ(rows[2].join(""), "`~×÷±;:'\"");
    EXPECT_EQ(rows[3].join(""), "¥€£°<>?/");
    EXPECT_EQ(rows[2].size(), 9);
    EXPECT_EQ(rows[3].size(), 8);
}

TEST(KanaModifier, TablesMapEachKana)
{
    using KanaModifier::Kind;
    struct Case {
        Kind kind;
        const char* from;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {Kind::voiced, "か", "が"},
        {Kind::voiced, "ぱ", "ば"},
        {Kind::voiced, "っ", "づ"},
        {Kind::voiced, "ぅ", "ゔ"},
        {Kind::voiced, "う", "ゔ"},
        {Kind::voiced, "ぽ", "ぼ"},
        {Kind::voiced, "な", std::nullopt},
        {Kind::semiVoiced, "か", std::nullopt},
        {Kind::semiVoiced, "ば", "ぱ"},
        {Kind::semiVoiced, "ほ", "ぽ"},
        {Kind::small, "づ", "っ"},
        {Kind::small, "ゔ", "ぅ"},
        {Kind::small, "わ", "ゎ"},
        {Kind::small, "か", std::nullopt},
        {Kind::small, "あい", std::nullopt},
        {Kind::small, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(KanaModifier::apply(c.kind, QString::fromUtf8(c.from)), c.expected);
    }
    EXPECT_EQ(KanaModifier::voiced(u"は"), "ば");
    EXPECT_EQ(KanaModifier::semiVoiced(u"は"), "ぱ");
    EXPECT_EQ(KanaModifier::small(u"よ"), "ょ");
    // A kana followed by a combining voiced mark is the voiced kana.
    EXPECT_EQ(KanaModifier::semiVoiced(QString::fromUtf8("ひ\u3099")), "ぴ");
}

TEST(KanaModifier, ModifierKeyCyclesReturnToThePlainKana)
{
    const QStringList cycles[] = {
        {"か", "が"},
        {"ち", "ぢ"},
        {"と", "ど"},
        {"つ", "っ", "づ"},
        {"は", "ば", "ぱ"},
        {"ほ", "ぼ", "ぽ"},
        {"う", "ぅ", "ゔ"},
        {"あ", "ぁ"},
        {"よ", "ょ"},
        {"わ", "ゎ"},
    };
    int pairs = 0;
    for (const QStringList& cycle : cycles) {
        for (qsizetype i = 0; i < cycle.size(); ++i) {
            SCOPED_TRACE(cycle[i].toStdString());
            EXPECT_EQ(KanaModifier::next(cycle[i]), cycle[(i + 1) % cycle.size()]);
        }
    }
    // Every kana of the cycle table has exactly one successor: 65 in all.
    const QString everyKana = QString::fromUtf8(
        "かがきぎくぐけげこごさざしじすずせぜそぞただちぢてでとどつっづはばぱひびぴふぶぷへべぺ"
        "ほぼぽうぅゔあぁいぃえぇおぉやゃゆゅよょわゎ");
    for (QChar kana : everyKana) {
        if (KanaModifier::next(QString(kana)))
            ++pairs;
    }
    EXPECT_EQ(pairs, 65);
    for (const char* none : {"な", "ん", "ぢゃ", "a", ""})
        EXPECT_EQ(KanaModifier::next(QString::fromUtf8(none)), std::nullopt) << none;
}
