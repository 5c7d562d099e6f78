#pragma once

#include "Phone/Keyboard/KeyboardLayer.h"

#include <QList>
#include <QString>
#include <vector>

namespace vocapel::KeyboardLayout {

// One cell of the key grid. Only the field of the cell's kind is set; the others keep
// their defaults, so equality of all fields is equality of kind and payload.
struct KeySpec {
    enum class Kind {
        kana, // a kana twelve-key key named by `text` ("あ", "、。?!")
        alpha, // an alphabet twelve-key key named by `text` ("ABC")
        character, // types `text` as is
        layer, // switches to `layer`
        custom, // custom-key slot `slot` of the current layer
        customColumn, // slots `columnSlots` stacked top to bottom, three grid rows high
        column, // the cells `column` stacked top to bottom, four grid rows high
        candidates, // the candidate strip
        microphone,
        rewrite,
        left,
        right,
        wordDelete,
        undo,
        modifier, // the ゛゜小 key
        deleteKey,
        space,
        enter,
        globe,
        switchLayer, // the layer key
        shift, // the QWERTY shift key
        alphaShift, // the a/A key of the alphabet twelve-key layer
        blank, // no key: covered by a custom column, or left free for the emoji grid
    };

    Kind kind = Kind::blank;
    QString text;
    Layer layer = Layer::kana;
    int slot = 0;
    QList<int> columnSlots;
    std::vector<KeySpec> column;

    static KeySpec kana(const QString& text) { return withText(Kind::kana, text); }
    static KeySpec alpha(const QString& text) { return withText(Kind::alpha, text); }
    static KeySpec character(const QString& text) { return withText(Kind::character, text); }
    static KeySpec switchTo(Layer target)
    {
        KeySpec keySpec{Kind::layer};
        keySpec.layer = target;
        return keySpec;
    }
    static KeySpec custom(int slot)
    {
        KeySpec keySpec{Kind::custom};
        keySpec.slot = slot;
        return keySpec;
    }
    static KeySpec customColumn(const QList<int>& slotNumbers)
    {
        KeySpec keySpec{Kind::customColumn};
        keySpec.columnSlots = slotNumbers;
        return keySpec;
    }
    static KeySpec stacked(std::vector<KeySpec> cells)
    {
        KeySpec keySpec{Kind::column};
        keySpec.column = std::move(cells);
        return keySpec;
    }
    static KeySpec of(Kind kind) { return KeySpec{kind}; }

    bool operator==(const KeySpec&) const = default;

private:
    static KeySpec withText(Kind kind, const QString& text)
    {
        KeySpec keySpec{kind};
        keySpec.text = text;
        return keySpec;
    }
};

using KeyRow = QList<KeySpec>;
using KeyRows = QList<KeyRow>;

} // namespace vocapel::KeyboardLayout
