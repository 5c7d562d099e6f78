#include "Phone/Keyboard/SettingsDiagram.h"

#include "Phone/Keyboard/FlickTable.h"
#include "Phone/Keyboard/KeyboardLayout.h"

using namespace Qt::StringLiterals;

namespace vocapel::KeyboardLayout {

namespace {

using Kind = KeySpec::Kind;

QString functionLabel(Kind kind)
{
    switch (kind) {
    case Kind::microphone:
        return u"🎤"_s;
    case Kind::rewrite:
        return u"✎"_s;
    case Kind::left:
        return u"←"_s;
    case Kind::right:
        return u"→"_s;
    case Kind::wordDelete:
        return u"単語削除"_s;
    case Kind::undo:
        return u"取消"_s;
    case Kind::deleteKey:
        return u"⌫"_s;
    case Kind::space:
        return u"スペース"_s;
    case Kind::enter:
        return u"改行"_s;
    case Kind::globe:
        return u"🌐"_s;
    case Kind::switchLayer:
        return u"切替"_s;
    case Kind::shift:
        return u"⇧"_s;
    case Kind::alphaShift:
        return u"a/A"_s;
    default:
        return {};
    }
}

QString kanaLabel(const QString& key)
{
    if (FlickTable::isPunctuationKey(key))
        return u"、"_s;
    const QStringList row = FlickTable::rows().value(key);
    return row.isEmpty() ? key : row.first();
}

DiagramKey customCell(int slot, double units)
{
    return {QString::number(slot + 1), units, true, slot, true, std::nullopt, 1};
}

// `characterStyle` is the function style that character-like keys take on the row.
DiagramKey diagramKey(const KeySpec& keySpec, double units, bool characterStyle)
{
    DiagramKey key{{}, units, false, std::nullopt, true, std::nullopt, 1};
    switch (keySpec.kind) {
    case Kind::kana:
        key.label = kanaLabel(keySpec.text);
        key.isFunction = characterStyle;
        break;
    case Kind::alpha:
        key.label = keySpec.text.toLower();
        key.isFunction = characterStyle;
        break;
    case Kind::character:
        key.label = keySpec.text;
        key.isFunction = characterStyle;
        break;
    case Kind::modifier:
        key.label = QString::fromUtf16(FlickTable::modifierKey);
        key.isFunction = characterStyle;
        break;
    case Kind::layer:
        key.label = shortName(keySpec.layer);
        break;
    case Kind::custom:
        return customCell(keySpec.slot, units);
    case Kind::customColumn: {
        std::vector<DiagramKey> stacked;
        for (int slot : keySpec.columnSlots)
            stacked.push_back(customCell(slot, units));
        key.stackedColumn = std::move(stacked);
        key.rowSpan = 3;
        break;
    }
    case Kind::column:
        key.rowSpan = 4;
        break;
    case Kind::blank:
        key.rowSpan = 0;
        break;
    default:
        key.label = functionLabel(keySpec.kind);
        break;
    }
    return key;
}

} // namespace

QList<QList<DiagramKey>> diagramRows(Layer layer, bool extraRow)
{
    const KeyRows layerRows = rows(layer, extraRow);
    const qsizetype bottomRow = rows(layer, false).size() - 1;
    QList<QList<DiagramKey>> result;
    for (int r = 0; r < layerRows.size(); ++r) {
        const int addressed = layer == Layer::emoji && r == 1 ? 5 : r;
        const bool characterStyle = isWide(layer) && addressed == bottomRow;
        const QList<double> widths = widthMultipliers(layer, addressed, extraRow);
        QList<DiagramKey> row;
        for (qsizetype i = 0; i < layerRows[r].size() && i < widths.size(); ++i)
            row.append(diagramKey(layerRows[r][i], widths[i], characterStyle));
        result.append(row);
    }
    if (layer == Layer::emoji)
        result.insert(1, {{u"絵文字"_s, 10, false, std::nullopt, false, std::nullopt, 4}});
    return result;
}

} // namespace vocapel::KeyboardLayout
