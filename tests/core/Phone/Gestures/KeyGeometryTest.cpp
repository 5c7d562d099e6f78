// test-labels: phone
#include "Phone/Gestures/KeyGeometry.h"
#include "Phone/Keyboard/KeyboardLayout.h"
#include "Phone/Keyboard/SettingsDiagram.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::KeyboardLayout;

namespace vocapel::KeyboardLayout {
void PrintTo(const KeyFrame& frame, std::ostream* os)
{
    *os << "{" << frame.x << ", " << frame.width << "}";
}
} // namespace vocapel::KeyboardLayout

namespace {

void expectFrames(const QList<KeyFrame>& actual, const QList<KeyFrame>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-9);
    }
}

QStringList labels(const QList<DiagramKey>& row)
{
    QStringList result;
    for (const DiagramKey& key : row)
        result.append(key.label);
    return result;
}

} // namespace

TEST(KeyGeometry, PortraitFramesShareTheWidth)
{
    expectFrames(frames(Layer::kana, 1, 320, 4, 6, 4, false),
        {{0, 57.6}, {63.6, 57.6}, {127.2, 57.6}, {190.8, 57.6}, {254.4, 57.6}});
    EXPECT_DOUBLE_EQ(keyWidth(320, 5, 4, 6), 57.6);
    EXPECT_EQ(keyWidth(10, 5, 4, 6), 0);

    // Wide layers: ten columns with the narrow gap; unit (320 − 8 − 36) / 10 = 27.6.
    const double unit = 27.6;
    const QList<KeyFrame> nine = frames(Layer::abc, 3, 320, 4, 6, 4, false);
    ASSERT_EQ(nine.size(), 9);
    EXPECT_NEAR(nine[0].x, (4 + unit) / 2, 1e-9);
    EXPECT_NEAR(nine[1].x, (4 + unit) / 2 + unit + 4, 1e-9);
    const QList<KeyFrame> bottom = frames(Layer::abc, 5, 320, 4, 6, 4, false);
    ASSERT_EQ(bottom.size(), 7);
    EXPECT_NEAR(bottom[3].width, 3 * unit + 2 * 4, 1e-9); // space
    EXPECT_NEAR(bottom[6].width, 2 * unit + 4, 1e-9); // enter
    EXPECT_NEAR(bottom[6].x + bottom[6].width, 320 - 8, 1e-9);
    // The emoji bottom row is row 5; its other row numbers are ten single keys.
    EXPECT_EQ(frames(Layer::emoji, 5, 320, 4, 6, 4, false).size(), 6);
    EXPECT_EQ(frames(Layer::emoji, 3, 320, 4, 6, 4, false).first().x, 0);
    // Too narrow: units clamp at 0 and wide keys keep their inner gaps.
    const QList<KeyFrame> squeezed = frames(Layer::abc, 5, 20, 4, 6, 4, false);
    EXPECT_EQ(squeezed[0].width, 0);
    EXPECT_EQ(squeezed[3].width, 8);
    EXPECT_TRUE(frames(Layer::kana, 7, 320, 4, 6, 4, false).isEmpty());
}

TEST(KeyGeometry, LandscapeFrames)
{
    // Wide layers: twelve columns, unit (600 − 10 − 11 × 5) / 12, custom columns at both ends.
    const double unit = (600.0 - 10 - 55) / 12;
    const double pitch = unit + 5;
    for (auto [layer, row] : {std::pair{Layer::abc, 0}, {Layer::sym, 2}, {Layer::emoji, 1},
             {Layer::kanaRomaji, 3}, {Layer::emoji, 4}}) {
        SCOPED_TRACE(toString(layer).toStdString() + " row " + std::to_string(row));
        const QList<KeyFrame> result = landscapeFrames(layer, row, 600, 5, 5, false, false);
        ASSERT_GE(result.size(), 3);
        EXPECT_EQ(result.first(), (KeyFrame{0, unit}));
        EXPECT_NEAR(result.last().x, 11 * pitch, 1e-9);
        EXPECT_NEAR(result.last().width, unit, 1e-9);
        const bool nineKeys = result.size() == 11;
        EXPECT_NEAR(result[1].x, pitch + (nineKeys ? pitch / 2 : 0), 1e-9);
    }
    expectFrames(landscapeFrames(Layer::kanaRomaji, 0, 600, 5, 5, true, true), {{0, 590}});
    EXPECT_EQ(landscapeFrames(Layer::kanaRomaji, 0, 6, 5, 5, true, true).first().width, 0);

    // Five-column layers fill the width exactly: [1, 1.3, 1.3, 1.3, 2.5, 1, 1, 1] with keys left.
    const QList<KeyFrame> kana = landscapeFrames(Layer::kana, 2, 700, 10, 4, true, true);
    ASSERT_EQ(kana.size(), 8);
    const double kanaUnit = (680.0 - 28) / 10.4;
    EXPECT_NEAR(kana[1].width, 1.3 * kanaUnit, 1e-9);
    EXPECT_NEAR(kana[4].width, 2.5 * kanaUnit, 1e-9);
    EXPECT_NEAR(kana.last().x + kana.last().width, 680, 1e-9);
    const QList<KeyFrame> num = landscapeFrames(Layer::num, 0, 700, 10, 4, false, false);
    ASSERT_EQ(num.size(), 6);
    EXPECT_NEAR(num.last().x + num.last().width, 680, 1e-9);
}

TEST(KeyGeometry, OneHandedPlacement)
{
    EXPECT_EQ(oneHandWidth(615, 0.5), 308); // 307.5 rounds away from zero
    EXPECT_EQ(oneHandWidth(400, 0.8), 320);
    EXPECT_EQ(contentOrigin(375, 308, KeyboardSettings::Align::right), 67);
    EXPECT_EQ(contentOrigin(375, 308, KeyboardSettings::Align::left), 0);
    EXPECT_EQ(contentOrigin(375, 308, KeyboardSettings::Align::center), 0);
}

TEST(KeyGeometry, CandidateAreaWhileComposing)
{
    struct Case {
        int rows;
        bool extraRow;
        double barHeight;
        double areaHeight; // row0Height 40, gap 6
        bool hidesRow0;
    };
    const Case cases[] = {
        {1, false, 0, 46, true},
        {2, false, 44, 90, true},
        {3, false, 2 * 30 + 3, 109, true},
        {0, false, 0, 46, true},
        {7, false, 0, 46, true},
        {1, true, 0, 46, false},
        {2, true, 0, 92, true},
        {3, true, 44, 136, true},
        {4, true, 0, 46, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.extraRow ? " extra" : ""));
        const double bar = candidateBarHeight(c.rows, 44, 30, 3, c.extraRow);
        EXPECT_DOUBLE_EQ(bar, c.barHeight);
        EXPECT_DOUBLE_EQ(composingAreaHeight(bar, 40, 6, c.rows, c.extraRow), c.areaHeight);
        EXPECT_EQ(composingHidesRow0(c.rows, c.extraRow), c.hidesRow0);
    }
    EXPECT_DOUBLE_EQ(candidateRowPitch(63, 3, 3), 19);
    EXPECT_DOUBLE_EQ(candidateRowPitch(63, 9, 3), 63);
}

TEST(KeyGeometry, CandidateCellsFlowIntoLines)
{
    const QList<QRectF> cells = candidateFrames({50, 500, 30}, 300, 36, 2, 4);
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0], QRectF(0, 0, 50, 36));
    EXPECT_EQ(cells[1], QRectF(0, 38, 300, 36));
    EXPECT_EQ(cells[2], QRectF(0, 76, 30, 36));
    const QList<QRectF> packed = candidateFrames({100, 100, 92, 10}, 300, 36, 2, 4);
    EXPECT_EQ(packed[2], QRectF(208, 0, 92, 36)); // ends exactly at the edge
    EXPECT_EQ(packed[3], QRectF(0, 38, 10, 36));
    EXPECT_TRUE(candidateFrames({}, 300, 36, 2, 4).isEmpty());
}

TEST(KeyGeometry, TotalHeightAndCellSpans)
{
    // padding 4 + gap 6 + row0 40 + rows × (50 + 6) + candidates + extra row
    EXPECT_DOUBLE_EQ(totalHeight(Layer::kana, 44, 40, 50, 6, 4, false), 50 + 4 * 56 + 44);
    EXPECT_DOUBLE_EQ(totalHeight(Layer::kana, 44, 40, 50, 6, 4, true), 50 + 4 * 56 + 44 + 46);
    EXPECT_DOUBLE_EQ(totalHeight(Layer::kanaRomaji, 44, 40, 50, 6, 4, true), 50 + 5 * 56 + 44);
    EXPECT_DOUBLE_EQ(totalHeight(Layer::abc, 44, 40, 50, 6, 4, true), 50 + 5 * 56);
    EXPECT_DOUBLE_EQ(totalHeight(Layer::num, 44, 40, 50, 6, 4, false), 50 + 4 * 56);
    EXPECT_DOUBLE_EQ(totalHeight(Layer::emoji, 44, 40, 50, 6, 4, false), 50 + 5 * 56);

    const KeySpec customColumn = KeySpec::customColumn({5, 6, 7, 8});
    const KeySpec column = KeySpec::stacked({KeySpec::custom(0)});
    const KeySpec blank = KeySpec::of(KeySpec::Kind::blank);
    const KeySpec letter = KeySpec::character("a");
    EXPECT_EQ(rowSpan(customColumn, Layer::kana), 3);
    EXPECT_EQ(rowSpan(column, Layer::num), 4);
    EXPECT_EQ(rowSpan(blank, Layer::emoji), 0);
    EXPECT_EQ(rowSpan(letter, Layer::abc), 1);
    EXPECT_EQ(keyHeight(customColumn, Layer::kana, 50, 6), 162);
    EXPECT_EQ(keyHeight(column, Layer::kana, 50, 6), 218);
    EXPECT_EQ(keyHeight(blank, Layer::kana, 50, 6), 0);
    EXPECT_EQ(keyHeight(letter, Layer::kana, 50, 6), 50);
}

TEST(SettingsDiagram, LabelsOfEveryKind)
{
    const QList<QList<DiagramKey>> kana = diagramRows(Layer::kana, true);
    ASSERT_EQ(kana.size(), 6);
    EXPECT_EQ(labels(kana[0]), (QStringList{"11", "12", "13", "14", "15"}));
    EXPECT_EQ(labels(kana[2]), (QStringList{"", "あ", "か", "さ", "⌫"}));
    EXPECT_EQ(labels(kana[5]), (QStringList{"切替", "゛゜小", "わ", "、", "改行"}));
    const DiagramKey& stack = kana[2][0];
    EXPECT_EQ(stack.rowSpan, 3);
    EXPECT_TRUE(stack.isFunction);
    EXPECT_FALSE(stack.isCustom);
    ASSERT_TRUE(stack.stackedColumn);
    ASSERT_EQ(stack.stackedColumn->size(), 4u);
    EXPECT_EQ(stack.stackedColumn->front(), (DiagramKey{"6", 1, true, 5, true, std::nullopt, 1}));
    EXPECT_EQ(kana[3][0].rowSpan, 0);
    EXPECT_EQ(kana[0][0], (DiagramKey{"11", 1, true, 10, true, std::nullopt, 1}));
    EXPECT_FALSE(kana[2][1].isFunction);

    const QList<QList<DiagramKey>> abcFlick = diagramRows(Layer::abcFlick, false);
    EXPECT_EQ(labels(abcFlick[1]), (QStringList{"", "@#/&", "abc", "def", "⌫"}));
    EXPECT_EQ(labels(abcFlick[4]), (QStringList{"切替", "a/A", "'\"()", ".,?!", "改行"}));

    const QList<QList<DiagramKey>> romaji = diagramRows(Layer::kanaRomaji, false);
    ASSERT_EQ(romaji.size(), 6);
    EXPECT_EQ(labels(romaji[4]).first(), "ー");
    EXPECT_EQ(labels(romaji[4]).mid(8), (QStringList{"🎤", "⌫"}));
    EXPECT_FALSE(romaji[4][0].isFunction);
    EXPECT_EQ(labels(romaji[5]), (QStringList{"切替", "11", "12", "スペース", "、", "。", "改行"}));
    EXPECT_TRUE(romaji[5][4].isFunction); // character keys of the wide bottom row
    EXPECT_EQ(romaji[5][3].widthUnits, 3);
    EXPECT_EQ(labels(diagramRows(Layer::abc, false)[4]).first(), "⇧");
}

TEST(SettingsDiagram, EmojiDiagramHasTheGridBlock)
{
    const QList<QList<DiagramKey>> emoji = diagramRows(Layer::emoji, true);
    ASSERT_EQ(emoji.size(), 3);
    EXPECT_EQ(emoji[0].size(), 10);
    ASSERT_EQ(emoji[1].size(), 1);
    EXPECT_EQ(emoji[1][0], (DiagramKey{"絵文字", 10, false, std::nullopt, false, std::nullopt, 4}));
    EXPECT_EQ(labels(emoji[2]), (QStringList{"切替", "11", "12", "スペース", "⌫", "改行"}));
    EXPECT_EQ(emoji[2][3].widthUnits, 4);
}
