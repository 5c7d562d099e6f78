#include "Phone/Keyboard/KeyboardLayout.h"

#include "Phone/Keyboard/FlickTable.h"

namespace vocapel::KeyboardLayout {

namespace {

using Kind = KeySpec::Kind;

KeySpec key(Kind kind)
{
    return KeySpec::of(kind);
}

KeyRow characters(QStringView text)
{
    KeyRow row;
    for (QChar c : text)
        row.append(KeySpec::character(QString(c)));
    return row;
}

KeyRow customRange(int first, int count)
{
    KeyRow row;
    for (int slot = first; slot < first + count; ++slot)
        row.append(KeySpec::custom(slot));
    return row;
}

KeyRow kanaKeys(std::initializer_list<const char16_t*> names)
{
    KeyRow row;
    for (const char16_t* name : names)
        row.append(KeySpec::kana(QString::fromUtf16(name)));
    return row;
}

KeyRow alphaKeys(std::initializer_list<const char16_t*> names)
{
    KeyRow row;
    for (const char16_t* name : names)
        row.append(KeySpec::alpha(QString::fromUtf16(name)));
    return row;
}

// Rows 1 to 4 of a five-column layer around its three-by-three (plus bottom) key block.
KeyRows fiveColumnRows(
    const KeyRow& block1, const KeyRow& block2, const KeyRow& block3, const KeyRow& bottom)
{
    return {
        KeyRow{KeySpec::customColumn(customColumnIndices())} + block1
            + KeyRow{key(Kind::deleteKey)},
        KeyRow{key(Kind::blank)} + block2 + KeyRow{KeySpec::custom(9)},
        KeyRow{key(Kind::blank)} + block3 + KeyRow{key(Kind::space)},
        bottom,
    };
}

const KeyRows& kanaRows()
{
    static const KeyRows rows = KeyRows{row0()}
        + fiveColumnRows(kanaKeys({u"あ", u"か", u"さ"}), kanaKeys({u"た", u"な", u"は"}),
            kanaKeys({u"ま", u"や", u"ら"}),
            KeyRow{key(Kind::switchLayer), key(Kind::modifier)}
                + kanaKeys({u"わ", FlickTable::punctuationKey}) + KeyRow{key(Kind::enter)});
    return rows;
}

const KeyRows& kanaRowsWithExtraRow()
{
    static const KeyRows rows = KeyRows{customRange(10, 5)} + kanaRows();
    return rows;
}

const KeyRows& abcFlickRows()
{
    static const KeyRows rows = KeyRows{row0()}
        + fiveColumnRows(alphaKeys({u"@#/&", u"ABC", u"DEF"}), alphaKeys({u"GHI", u"JKL", u"MNO"}),
            alphaKeys({u"PQRS", u"TUV", u"WXYZ"}),
            KeyRow{key(Kind::switchLayer), key(Kind::alphaShift)} + alphaKeys({u"'\"()", u".,?!"})
                + KeyRow{key(Kind::enter)});
    return rows;
}

const KeyRows& numRows()
{
    static const KeyRows rows = KeyRows{row0()}
        + fiveColumnRows(characters(u"123"), characters(u"456"), characters(u"789"),
            KeyRow{key(Kind::switchLayer)} + characters(u"-0.") + KeyRow{key(Kind::enter)});
    return rows;
}

KeyRow wideBottomRow(QStringView comma, QStringView period)
{
    return KeyRow{key(Kind::switchLayer)} + customRange(10, 2)
        + KeyRow{key(Kind::space), KeySpec::character(comma.toString()),
            KeySpec::character(period.toString()), key(Kind::enter)};
}

KeyRows qwertyRows(const KeySpec& zRowStart, QStringView comma, QStringView period)
{
    return {
        customRange(0, 10),
        characters(u"1234567890"),
        characters(u"qwertyuiop"),
        characters(u"asdfghjkl"),
        KeyRow{zRowStart} + characters(u"zxcvbnm")
            + KeyRow{key(Kind::microphone), key(Kind::deleteKey)},
        wideBottomRow(comma, period),
    };
}

const KeyRows& kanaRomajiRows()
{
    static const KeyRows rows = qwertyRows(KeySpec::character(QStringLiteral("ー")), u"、", u"。");
    return rows;
}

const KeyRows& abcRows()
{
    static const KeyRows rows = qwertyRows(key(Kind::shift), u",", u".");
    return rows;
}

const KeyRows& symRows()
{
    static const KeyRows rows = [] {
        KeyRows result{customRange(0, 10)};
        for (const QStringList& symbols : SymbolTable::rows()) {
            KeyRow row;
            for (const QString& symbol : symbols)
                row.append(KeySpec::character(symbol));
            result.append(row);
        }
        result.last() += KeyRow{key(Kind::microphone), key(Kind::deleteKey)};
        result.append(wideBottomRow(u",", u"."));
        return result;
    }();
    return rows;
}

KeyRow emojiBottomRow()
{
    return KeyRow{key(Kind::switchLayer)} + customRange(10, 2)
        + KeyRow{key(Kind::space), key(Kind::deleteKey), key(Kind::enter)};
}

const KeyRows& emojiRows()
{
    static const KeyRows rows{customRange(0, 10), emojiBottomRow()};
    return rows;
}

QList<double> ones(qsizetype count)
{
    return QList<double>(count, 1.0);
}

template <typename T> QList<T> reordered(const QList<T>& cells, const QList<int>& order)
{
    if (order.size() != cells.size())
        return cells;
    QList<T> result;
    for (int index : order)
        result.append(cells[index]);
    return result;
}

KeySpec stackedCustom(std::initializer_list<int> slotNumbers, std::optional<KeySpec> last = {})
{
    std::vector<KeySpec> cells;
    for (int slot : slotNumbers)
        cells.push_back(KeySpec::custom(slot));
    if (last)
        cells.push_back(*last);
    return KeySpec::stacked(std::move(cells));
}

KeyRows wideLandscapeRows(Layer layer)
{
    KeyRows base;
    if (layer == Layer::emoji) {
        for (int i = 0; i < 4; ++i)
            base.append(KeyRow(alphabetColumns, key(Kind::blank)));
        base.append(emojiBottomRow());
    } else {
        base = rows(layer, false).mid(1);
    }
    KeyRows result;
    for (int i = 0; i < base.size(); ++i)
        result.append(KeyRow{KeySpec::custom(i)} + base[i] + KeyRow{KeySpec::custom(i + 5)});
    if (layer == Layer::kanaRomaji)
        result.prepend(KeyRow{key(Kind::candidates)});
    return result;
}

KeyRows fiveColumnLandscapeRows(Layer layer, bool extraRow)
{
    const KeySpec c1 = stackedCustom({5, 6, 7, 8}, key(Kind::switchLayer));
    const KeySpec c2 = stackedCustom({0, 1, 2, 3, 4});
    const KeySpec c3 = stackedCustom({10, 11, 12, 13, 14});
    KeyRows result;
    if (layer == Layer::kana) {
        const KeyRows blocks{
            kanaKeys({u"あ", u"か", u"さ"}) + KeyRow{key(Kind::deleteKey)},
            kanaKeys({u"た", u"な", u"は"}) + KeyRow{KeySpec::custom(9)},
            kanaKeys({u"ま", u"や", u"ら"}) + KeyRow{key(Kind::space)},
            KeyRow{key(Kind::modifier)} + kanaKeys({u"わ", FlickTable::commaKey})
                + KeyRow{key(Kind::enter)},
        };
        for (const KeyRow& block : blocks) {
            KeyRow row{c1, c2};
            if (extraRow)
                row.append(c3);
            row.append(key(Kind::candidates));
            result.append(row + block);
        }
    } else {
        const KeyRows portrait = rows(layer, false);
        for (int i = 1; i <= 4; ++i)
            result.append(KeyRow{c1, c2} + portrait[i].mid(1));
    }
    return result;
}

} // namespace

QList<int> customColumnIndices()
{
    return {5, 6, 7, 8};
}

KeyRow row0()
{
    return customRange(0, columns);
}

KeyRows rows(Layer layer, bool extraRow)
{
    switch (layer) {
    case Layer::kana:
        return extraRow ? kanaRowsWithExtraRow() : kanaRows();
    case Layer::kanaRomaji:
        return kanaRomajiRows();
    case Layer::abcFlick:
        return abcFlickRows();
    case Layer::abc:
        return abcRows();
    case Layer::num:
        return numRows();
    case Layer::sym:
        return symRows();
    case Layer::emoji:
        return emojiRows();
    }
    return {};
}

QList<double> widthMultipliers(Layer layer, int row, bool extraRow)
{
    if (layer == Layer::emoji)
        return row == 5 ? QList<double>{1, 1, 1, 4, 1, 2} : ones(alphabetColumns);
    if (isWide(layer) && row == 5)
        return {1, 1, 1, 3, 1, 1, 2};
    const KeyRows layerRows = rows(layer, extraRow);
    if (row < 0 || row >= layerRows.size())
        return {};
    return ones(layerRows[row].size());
}

KeyRows landscapeRows(Layer layer, bool extraRow, bool keysLeft)
{
    if (isWide(layer))
        return wideLandscapeRows(layer);
    KeyRows result = fiveColumnLandscapeRows(layer, extraRow);
    if (keysLeft) {
        const QList<int> order = landscapeColumnOrder(layer, extraRow);
        for (KeyRow& row : result)
            row = reordered(row, order);
    }
    return result;
}

QList<double> landscapeWidths(Layer layer, int row, bool extraRow, bool keysLeft)
{
    if (isWide(layer)) {
        if (layer == Layer::kanaRomaji && row == 0)
            return {12};
        const int portraitRow = layer == Layer::kanaRomaji ? row : row + 1;
        const QList<double> keys = widthMultipliers(layer, portraitRow, false);
        if (keys.isEmpty())
            return {};
        return QList<double>{1} + keys + QList<double>{1};
    }
    QList<double> widths;
    if (layer != Layer::kana)
        widths = {1, 1, 1.3, 1.3, 1.3, 1};
    else if (extraRow)
        widths = {1, 1, 1, 2.5, 1.3, 1.3, 1.3, 1};
    else
        widths = {1, 1, 2.5, 1.3, 1.3, 1.3, 1};
    return keysLeft ? reordered(widths, landscapeColumnOrder(layer, extraRow)) : widths;
}

QList<int> landscapeColumnOrder(Layer layer, bool extraRow)
{
    switch (layer) {
    case Layer::kana:
        return extraRow ? QList<int>{0, 4, 5, 6, 3, 1, 2, 7} : QList<int>{0, 3, 4, 5, 2, 1, 6};
    case Layer::abcFlick:
    case Layer::num:
        return {0, 2, 3, 4, 1, 5};
    default:
        return {};
    }
}

} // namespace vocapel::KeyboardLayout
