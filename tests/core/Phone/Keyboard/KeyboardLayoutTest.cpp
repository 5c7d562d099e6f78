// test-labels: phone
#include "Phone/Keyboard/KeyboardLayout.h"
#include "support/KeySpecText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <numeric>

using namespace vocapel;
using namespace vocapel::KeyboardLayout;

namespace {

const QList<Layer> allLayers{Layer::kana, Layer::kanaRomaji, Layer::abcFlick, Layer::abc,
    Layer::num, Layer::sym, Layer::emoji};

QString chars(const QString& text)
{
    QStringList cells;
    for (QChar c : text)
        cells.append(QStringLiteral("char(%1)").arg(c));
    return cells.join(' ');
}

QString customs(int first, int count)
{
    QStringList cells;
    for (int slot = first; slot < first + count; ++slot)
        cells.append(QStringLiteral("custom(%1)").arg(slot));
    return cells.join(' ');
}

QStringList rowTexts(const KeyRows& rows)
{
    QStringList texts;
    for (const KeyRow& row : rows)
        texts.append(keyRowText(row));
    return texts;
}

double sum(const QList<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

QSet<int> slotsIn(const KeyRows& rows)
{
    QSet<int> found;
    std::function<void(const KeySpec&)> visit = [&](const KeySpec& keySpec) {
        if (keySpec.kind == KeySpec::Kind::custom)
            found.insert(keySpec.slot);
        for (int slot : keySpec.columnSlots)
            found.insert(slot);
        for (const KeySpec& cell : keySpec.column)
            visit(cell);
    };
    for (const KeyRow& row : rows) {
        for (const KeySpec& keySpec : row)
            visit(keySpec);
    }
    return found;
}

} // namespace

TEST(KeyboardLayer, RawValuesAndPropertiesFollowTheLayerTable)
{
    struct Case {
        Layer layer;
        const char* raw;
        const char* displayName;
        const char* shortName;
        bool composes;
        bool wide;
        int customKeys;
    };
    const Case cases[] = {
        {Layer::kana, "kana", "日本語フリック", "あいう", true, false, 15},
        {Layer::kanaRomaji, "kanaRomaji", "日本語ローマ字", "ローマ字", true, true, 12},
        {Layer::abcFlick, "abcFlick", "英字テンキー", "abc", false, false, 10},
        {Layer::abc, "abc", "英字 QWERTY", "ABC", false, true, 12},
        {Layer::num, "num", "数字テンキー", "123", false, false, 10},
        {Layer::sym, "sym", "記号", "記号", false, true, 12},
        {Layer::emoji, "emoji", "絵文字", "絵文字", false, true, 12},
    };
    QList<Layer> order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        order.append(c.layer);
        EXPECT_EQ(toString(c.layer), QString::fromUtf8(c.raw));
        EXPECT_EQ(fromString<Layer>(QString::fromUtf8(c.raw)), c.layer);
        EXPECT_EQ(displayName(c.layer), QString::fromUtf8(c.displayName));
        EXPECT_EQ(shortName(c.layer), QString::fromUtf8(c.shortName));
        EXPECT_EQ(composes(c.layer), c.composes);
        EXPECT_EQ(isWide(c.layer), c.wide);
        EXPECT_EQ(customKeyCount(c.layer), c.customKeys);
    }
    EXPECT_EQ(allCases<Layer>(), order);
    for (const char* unknown : {"Kana", "KANA", "kanaromaji", " abc", "", "qwerty"})
        EXPECT_EQ(fromString<Layer>(QString::fromUtf8(unknown)), std::nullopt) << unknown;
}

TEST(KeyboardLayout, PortraitRowsOfEveryLayer)
{
    const QString fiveCustoms = customs(0, 5);
    const QString tenCustoms = customs(0, 10);
    struct Case {
        Layer layer;
        bool extraRow;
        QStringList rows;
    };
    const QString kanaBody[] = {
        "customColumn(5,6,7,8) kana(あ) kana(か) kana(さ) delete",
        "blank kana(た) kana(な) kana(は) custom(9)",
        "blank kana(ま) kana(や) kana(ら) space",
        "switchLayer modifier kana(わ) kana(、。?!) enter",
    };
    const Case cases[] = {
        {Layer::kana, false, {fiveCustoms, kanaBody[0], kanaBody[1], kanaBody[2], kanaBody[3]}},
        {Layer::kana, true,
            {customs(10, 5), fiveCustoms, kanaBody[0], kanaBody[1], kanaBody[2], kanaBody[3]}},
        {Layer::abcFlick, false,
            {fiveCustoms, "customColumn(5,6,7,8) alpha(@#/&) alpha(ABC) alpha(DEF) delete",
                "blank alpha(GHI) alpha(JKL) alpha(MNO) custom(9)",
                "blank alpha(PQRS) alpha(TUV) alpha(WXYZ) space",
                "switchLayer alphaShift alpha('\"()) alpha(.,?!) enter"}},
        {Layer::num, true,
            {fiveCustoms, "customColumn(5,6,7,8) char(1) char(2) char(3) delete",
                "blank char(4) char(5) char(6) custom(9)", "blank char(7) char(8) char(9) space",
                "switchLayer char(-) char(0) char(.) enter"}},
        {Layer::kanaRomaji, false,
            {tenCustoms, chars("1234567890"), chars("qwertyuiop"), chars("asdfghjkl"),
                "char(ー) " + chars("zxcvbnm") + " microphone delete",
                "switchLayer custom(10) custom(11) space char(、) char(。) enter"}},
        {Layer::abc, true,
            {tenCustoms, chars("1234567890"), chars("qwertyuiop"), chars("asdfghjkl"),
                "shift " + chars("zxcvbnm") + " microphone delete",
                "switchLayer custom(10) custom(11) space char(,) char(.) enter"}},
        {Layer::sym, false,
            {tenCustoms, chars("!@#$%^&*()"), chars("-_=+{}|[]\\"),
                chars(QString::fromUtf8("`~×÷±;:'\"")),
                chars(QString::fromUtf8("¥€£°<>?/")) + " microphone delete",
                "switchLayer custom(10) custom(11) space char(,) char(.) enter"}},
        {Layer::emoji, false, {tenCustoms, "switchLayer custom(10) custom(11) space delete enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.layer).toStdString() + (c.extraRow ? " extra" : ""));
        EXPECT_EQ(rowTexts(rows(c.layer, c.extraRow)), c.rows);
    }
    EXPECT_EQ(keyRowText(row0()), fiveCustoms);
    EXPECT_EQ(customColumnIndices(), (QList<int>{5, 6, 7, 8}));
}

TEST(KeyboardLayout, ExtraRowOnlyChangesTheKanaLayer)
{
    for (Layer layer : allLayers) {
        SCOPED_TRACE(toString(layer).toStdString());
        if (layer == Layer::kana)
            EXPECT_EQ(rows(layer, true).mid(1), rows(layer, false));
        else
            EXPECT_EQ(rows(layer, true), rows(layer, false));
    }
}

TEST(KeyboardLayout, RowsUseExactlyTheLayersCustomSlots)
{
    for (Layer layer : allLayers) {
        SCOPED_TRACE(toString(layer).toStdString());
        QSet<int> expected;
        for (int slot = 0; slot < customKeyCount(layer); ++slot)
            expected.insert(slot);
        EXPECT_EQ(slotsIn(rows(layer, true)), expected);
        EXPECT_EQ(slotsIn(landscapeRows(layer, true, false)), expected);
    }
    // Slots 10 to 14 of the kana layer exist only with the extra row.
    QSet<int> withoutExtra;
    for (int slot = 0; slot < 10; ++slot)
        withoutExtra.insert(slot);
    EXPECT_EQ(slotsIn(rows(Layer::kana, false)), withoutExtra);
    EXPECT_EQ(slotsIn(landscapeRows(Layer::kana, false, true)), withoutExtra);
}

TEST(KeyboardLayout, PortraitWidthsMatchTheRowsAndAddUpToTenOnWideLayers)
{
    for (Layer layer : allLayers) {
        for (bool extraRow : {false, true}) {
            const KeyRows layerRows = rows(layer, extraRow);
            for (int row = 0; row < layerRows.size(); ++row) {
                SCOPED_TRACE(toString(layer).toStdString() + " row " + std::to_string(row));
                // The emoji layer's bottom row is addressed as row 5.
                const int addressed = layer == Layer::emoji && row == 1 ? 5 : row;
                const QList<double> widths = widthMultipliers(layer, addressed, extraRow);
                EXPECT_EQ(widths.size(), layerRows[row].size());
                if (isWide(layer)) {
                    EXPECT_DOUBLE_EQ(sum(widths), row == 3 && layer != Layer::emoji ? 9 : 10);
                }
            }
        }
    }
    EXPECT_EQ(widthMultipliers(Layer::abc, 5, false), (QList<double>{1, 1, 1, 3, 1, 1, 2}));
    EXPECT_EQ(widthMultipliers(Layer::emoji, 5, false), (QList<double>{1, 1, 1, 4, 1, 2}));
    EXPECT_EQ(widthMultipliers(Layer::emoji, 1, false), QList<double>(10, 1.0));
    EXPECT_EQ(widthMultipliers(Layer::emoji, 3, false), QList<double>(10, 1.0));
}

TEST(KeyboardLayout, WidthsOfRowsALayerLacksAreEmpty)
{
    EXPECT_TRUE(widthMultipliers(Layer::kana, 5, false).isEmpty());
    EXPECT_EQ(widthMultipliers(Layer::kana, 5, true).size(), 5);
    EXPECT_TRUE(widthMultipliers(Layer::kana, -1, true).isEmpty());
    EXPECT_TRUE(widthMultipliers(Layer::num, 9, false).isEmpty());
    EXPECT_TRUE(widthMultipliers(Layer::sym, 6, false).isEmpty());
    EXPECT_TRUE(landscapeWidths(Layer::abc, 7, false, false).isEmpty());
}

TEST(KeyboardLayout, LandscapeRowsOfTheFiveColumnLayers)
{
    const QString c1 = "column[custom(5) custom(6) custom(7) custom(8) switchLayer]";
    const QString c2 = "column[" + customs(0, 5) + "]";
    const QString c3 = "column[" + customs(10, 5) + "]";
    struct Case {
        Layer layer;
        bool extraRow;
        bool keysLeft;
        QString firstRow;
        QString lastRow;
        QList<double> widths;
    };
    const Case cases[] = {
        {Layer::kana, true, false,
            QStringList{c1, c2, c3, "candidates kana(あ) kana(か) kana(さ) delete"}.join(' '),
            QStringList{c1, c2, c3, "candidates modifier kana(わ) kana(、) enter"}.join(' '),
            {1, 1, 1, 2.5, 1.3, 1.3, 1.3, 1}},
        {Layer::kana, true, true,
            QStringList{c1, "kana(あ) kana(か) kana(さ) candidates", c2, c3, "delete"}.join(' '),
            QStringList{c1, "modifier kana(わ) kana(、) candidates", c2, c3, "enter"}.join(' '),
            {1, 1.3, 1.3, 1.3, 2.5, 1, 1, 1}},
        {Layer::kana, false, false,
            QStringList{c1, c2, "candidates kana(あ) kana(か) kana(さ) delete"}.join(' '),
            QStringList{c1, c2, "candidates modifier kana(わ) kana(、) enter"}.join(' '),
            {1, 1, 2.5, 1.3, 1.3, 1.3, 1}},
        {Layer::kana, false, true,
            QStringList{c1, "kana(あ) kana(か) kana(さ) candidates", c2, "delete"}.join(' '),
            QStringList{c1, "modifier kana(わ) kana(、) candidates", c2, "enter"}.join(' '),
            {1, 1.3, 1.3, 1.3, 2.5, 1, 1}},
        {Layer::abcFlick, true, false,
            QStringList{c1, c2, "alpha(@#/&) alpha(ABC) alpha(DEF) delete"}.join(' '),
            QStringList{c1, c2, "alphaShift alpha('\"()) alpha(.,?!) enter"}.join(' '),
            {1, 1, 1.3, 1.3, 1.3, 1}},
        {Layer::num, false, true,
            QStringList{c1, "char(1) char(2) char(3)", c2, "delete"}.join(' '),
            QStringList{c1, "char(-) char(0) char(.)", c2, "enter"}.join(' '),
            {1, 1.3, 1.3, 1.3, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.layer).toStdString() + (c.extraRow ? " extra" : "")
            + (c.keysLeft ? " left" : ""));
        const KeyRows landscape = landscapeRows(c.layer, c.extraRow, c.keysLeft);
        ASSERT_EQ(landscape.size(), 4);
        EXPECT_EQ(keyRowText(landscape.first()), c.firstRow);
        EXPECT_EQ(keyRowText(landscape.last()), c.lastRow);
        for (int row = 0; row < 4; ++row) {
            const QList<double> widths = landscapeWidths(c.layer, row, c.extraRow, c.keysLeft);
            EXPECT_EQ(widths, c.widths);
            EXPECT_EQ(widths.size(), landscape[row].size());
        }
    }
}

TEST(KeyboardLayout, LandscapeRowsOfTheWideLayersMoveCustomSlotsToTheSides)
{
    const KeyRows romaji = landscapeRows(Layer::kanaRomaji, true, true);
    ASSERT_EQ(romaji.size(), 6);
    EXPECT_EQ(keyRowText(romaji[0]), "candidates");
    EXPECT_EQ(landscapeWidths(Layer::kanaRomaji, 0, false, false), QList<double>{12});
    EXPECT_EQ(keyRowText(romaji[1]), "custom(0) " + chars("1234567890") + " custom(5)");
    EXPECT_EQ(keyRowText(romaji[5]),
        "custom(4) switchLayer custom(10) custom(11) space char(、) char(。) enter custom(9)");

    const KeyRows abc = landscapeRows(Layer::abc, false, false);
    ASSERT_EQ(abc.size(), 5);
    EXPECT_EQ(keyRowText(abc[2]), "custom(2) " + chars("asdfghjkl") + " custom(7)");
    EXPECT_EQ(landscapeRows(Layer::abc, true, true), abc);

    const KeyRows emoji = landscapeRows(Layer::emoji, false, false);
    ASSERT_EQ(emoji.size(), 5);
    EXPECT_EQ(
        keyRowText(emoji[0]), "custom(0) " + QStringList(10, "blank").join(' ') + " custom(5)");
    EXPECT_EQ(keyRowText(emoji[4]),
        "custom(4) switchLayer custom(10) custom(11) space delete enter custom(9)");

    for (Layer layer : {Layer::kanaRomaji, Layer::abc, Layer::sym, Layer::emoji}) {
        const KeyRows landscape = landscapeRows(layer, false, false);
        for (int row = 0; row < landscape.size(); ++row) {
            SCOPED_TRACE(toString(layer).toStdString() + " row " + std::to_string(row));
            const QList<double> widths = landscapeWidths(layer, row, false, false);
            EXPECT_EQ(widths.size(), landscape[row].size());
            const bool nineKeys = landscape[row].size() == 11;
            EXPECT_DOUBLE_EQ(sum(widths), nineKeys ? 11 : 12);
        }
    }
}

TEST(KeyboardLayout, LandscapeColumnOrders)
{
    EXPECT_EQ(landscapeColumnOrder(Layer::kana, true), (QList<int>{0, 4, 5, 6, 3, 1, 2, 7}));
    EXPECT_EQ(landscapeColumnOrder(Layer::kana, false), (QList<int>{0, 3, 4, 5, 2, 1, 6}));
    EXPECT_EQ(landscapeColumnOrder(Layer::abcFlick, false), (QList<int>{0, 2, 3, 4, 1, 5}));
    EXPECT_EQ(landscapeColumnOrder(Layer::num, true), (QList<int>{0, 2, 3, 4, 1, 5}));
}
