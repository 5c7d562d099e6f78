// test-labels: phone
#include "Phone/Compose/WordDelete.h"
#include "Phone/Gestures/HoldSwitch.h"
#include "Phone/Gestures/SpaceCursor.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vocapel;
using KeyboardLayout::KeySpec;
using KeyboardLayout::Layer;
using Width = KeyboardSettings::Width;

TEST(HoldSwitch, StartsAfterEightPointsOfTravel)
{
    EXPECT_TRUE(HoldSwitch::shouldStart(0, 8));
    EXPECT_TRUE(HoldSwitch::shouldStart(5, 30));
    EXPECT_FALSE(HoldSwitch::shouldStart(0, 7.99));
    EXPECT_FALSE(HoldSwitch::shouldStart(100, 7.99));
    EXPECT_FALSE(HoldSwitch::shouldStart(0, std::nan("")));
}

TEST(HoldSwitch, KeyIndexTakesTheFirstFrameContainingThePoint)
{
    const QList<QRectF> frames{QRectF(0, 0, 50, 40), QRectF(40, 0, 50, 40), QRectF(100, 0, 50, 40)};
    struct Case {
        QPointF point;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {
        {{45, 10}, 0}, // both of the overlapping frames: the earlier one
        {{50, 10}, 1}, // on the right edge of the first frame
        {{0, 0}, 0}, // the minimum edges are inside
        {{95, 10}, std::nullopt},
        {{120, 40}, std::nullopt}, // on the bottom edge
        {{150, 20}, std::nullopt},
        {{-1, 10}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x()) + "," + std::to_string(c.point.y()));
        EXPECT_EQ(HoldSwitch::keyIndex(c.point, frames), c.expected);
    }
    EXPECT_EQ(HoldSwitch::keyIndex({5, 5}, {}), std::nullopt);
    EXPECT_EQ(HoldSwitch::keyIndex({5, 5}, {QRectF(10, 10, -10, -10)}), 0);
}

TEST(HoldSwitch, InsertionOfTheKeyUnderTheFinger)
{
    using I = HoldSwitchInsertion;
    struct Case {
        const char* name;
        KeySpec key;
        Layer layer;
        Width width;
        std::optional<I> expected;
    };
    const Case cases[] = {
        {"kana", KeySpec::kana("か"), Layer::kana, Width::full, I::insert("か")},
        {"punctuation", KeySpec::kana("、。?!"), Layer::kana, Width::full, I::insert("，")},
        {"punctuation alias", KeySpec::kana("、"), Layer::kana, Width::full, I::insert("，")},
        {"unknown kana key", KeySpec::kana("゛゜小"), Layer::kana, Width::full, std::nullopt},
        {"alpha", KeySpec::alpha("PQRS"), Layer::abcFlick, Width::full, I::insert("p")},
        {"alpha unknown", KeySpec::alpha("a/A"), Layer::abcFlick, Width::full, std::nullopt},
        {"character", KeySpec::character("7"), Layer::num, Width::full, I::insert("7")},
        {"delete", KeySpec::of(KeySpec::Kind::deleteKey), Layer::abc, Width::full, I::deleteOnce()},
        {"space kana full", KeySpec::of(KeySpec::Kind::space), Layer::kana, Width::full,
            I::insert("\u3000")},
        {"space romaji full", KeySpec::of(KeySpec::Kind::space), Layer::kanaRomaji, Width::full,
            I::insert("\u3000")},
        {"space kana half", KeySpec::of(KeySpec::Kind::space), Layer::kana, Width::half,
            I::insert(" ")},
        {"space abc", KeySpec::of(KeySpec::Kind::space), Layer::abc, Width::full, I::insert(" ")},
        {"enter", KeySpec::of(KeySpec::Kind::enter), Layer::sym, Width::full, I::insert("\n")},
        {"emoji character", KeySpec::character("😀"), Layer::emoji, Width::full, I::insert("😀")},
        {"emoji delete", KeySpec::of(KeySpec::Kind::deleteKey), Layer::emoji, Width::full,
            std::nullopt},
        {"emoji space", KeySpec::of(KeySpec::Kind::space), Layer::emoji, Width::full, std::nullopt},
        {"custom", KeySpec::custom(3), Layer::kana, Width::full, std::nullopt},
        {"modifier", KeySpec::of(KeySpec::Kind::modifier), Layer::kana, Width::full, std::nullopt},
        {"layer", KeySpec::switchTo(Layer::abc), Layer::kana, Width::full, std::nullopt},
        {"shift", KeySpec::of(KeySpec::Kind::shift), Layer::abc, Width::full, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoldSwitch::insertion(c.key, c.layer, c.width, "，", "．"), c.expected);
    }
}

TEST(SpaceCursor, StepsRoundTowardNegativeInfinity)
{
    EXPECT_EQ(SpaceCursor::steps(100, 95, 10), -1);
    EXPECT_EQ(SpaceCursor::steps(100, 110, 10), 1);
    EXPECT_EQ(SpaceCursor::steps(100, 109.9, 10), 0);
    EXPECT_EQ(SpaceCursor::steps(100, 70, 10), -3);
    EXPECT_EQ(SpaceCursor::steps(100, 100, 10), 0);
}

TEST(SpaceCursor, UnusableArithmeticGivesOrderlyValues)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SpaceCursor::steps(0, 10, 0), max);
    EXPECT_EQ(SpaceCursor::steps(0, -10, 0), min);
    EXPECT_EQ(SpaceCursor::steps(0, 0, 0), 0);
    EXPECT_EQ(SpaceCursor::steps(0, std::nan(""), 10), 0);
    EXPECT_EQ(SpaceCursor::steps(0, inf, 10), max);
    EXPECT_EQ(SpaceCursor::steps(0, 1e300, 1e-10), max);
    EXPECT_EQ(SpaceCursor::steps(0, -1e300, 1e-10), min);
    EXPECT_EQ(SpaceCursor::steps(0, 9.3e18, 1), max);

    EXPECT_EQ(SpaceCursor::delta(3, 5), 2);
    EXPECT_EQ(SpaceCursor::delta(5, 3), -2);
    EXPECT_EQ(SpaceCursor::delta(min, max), max);
    EXPECT_EQ(SpaceCursor::delta(max, min), min);
    EXPECT_EQ(SpaceCursor::delta(-1, max), max);
}

TEST(WordDelete, CountsTheWordBeforeTheCursor)
{
    struct Case {
        const char16_t* before;
        int expected;
    };
    const Case cases[] = {
        {u"", 0},
        {u"hello ", 1},
        {u"supercalifragilistic ", 1},
        {u"one, hello", 5},
        {u"今日は", 3},
        {u"今日は、", 1},
        {u"明日。今日は", 3},
        {u"行\n次", 1},
        {u"a\u3000bc", 2},
        {u"x！yz", 2},
        {u"x，yz", 4}, // the full-width comma is no separator
        {u"x．yz", 4},
        {u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 30},
        {u"👍🏽😀", 2},
        {u"🇯🇵か\u3099", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.before).toStdString());
        EXPECT_EQ(WordDelete::count(QString::fromUtf16(c.before)), c.expected);
    }
}
