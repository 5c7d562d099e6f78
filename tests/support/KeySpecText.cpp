#include "support/KeySpecText.h"

#include <QStringList>

using vocapel::KeyboardLayout::KeyRow;
using vocapel::KeyboardLayout::KeySpec;
using Kind = KeySpec::Kind;

namespace {

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::kana:
        return "kana";
    case Kind::alpha:
        return "alpha";
    case Kind::character:
        return "char";
    case Kind::layer:
        return "layer";
    case Kind::custom:
        return "custom";
    case Kind::customColumn:
        return "customColumn";
    case Kind::column:
        return "column";
    case Kind::candidates:
        return "candidates";
    case Kind::microphone:
        return "microphone";
    case Kind::rewrite:
        return "rewrite";
    case Kind::left:
        return "left";
    case Kind::right:
        return "right";
    case Kind::wordDelete:
        return "wordDelete";
    case Kind::undo:
        return "undo";
    case Kind::modifier:
        return "modifier";
    case Kind::deleteKey:
        return "delete";
    case Kind::space:
        return "space";
    case Kind::enter:
        return "enter";
    case Kind::globe:
        return "globe";
    case Kind::switchLayer:
        return "switchLayer";
    case Kind::shift:
        return "shift";
    case Kind::alphaShift:
        return "alphaShift";
    case Kind::blank:
        return "blank";
    }
    return "?";
}

} // namespace

QString keySpecText(const KeySpec& keySpec)
{
    const QString name = kindName(keySpec.kind);
    switch (keySpec.kind) {
    case Kind::kana:
    case Kind::alpha:
    case Kind::character:
        return name + '(' + keySpec.text + ')';
    case Kind::layer:
        return name + '(' + vocapel::toString(keySpec.layer) + ')';
    case Kind::custom:
        return name + '(' + QString::number(keySpec.slot) + ')';
    case Kind::customColumn: {
        QStringList numbers;
        for (int slot : keySpec.columnSlots)
            numbers.append(QString::number(slot));
        return name + '(' + numbers.join(',') + ')';
    }
    case Kind::column: {
        QStringList cells;
        for (const KeySpec& cell : keySpec.column)
            cells.append(keySpecText(cell));
        return name + '[' + cells.join(' ') + ']';
    }
    default:
        return name;
    }
}

QString keyRowText(const KeyRow& row)
{
    QStringList cells;
    for (const KeySpec& keySpec : row)
        cells.append(keySpecText(keySpec));
    return cells.join(' ');
}

void vocapel::KeyboardLayout::PrintTo(const KeySpec& keySpec, std::ostream* os)
{
    *os << keySpecText(keySpec).toStdString();
}
