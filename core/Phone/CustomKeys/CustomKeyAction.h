#pragma once

#include "Foundation/RawValueEnum.h"
#include "Phone/Keyboard/KeyboardLayer.h"

#include <QString>
#include <optional>

namespace vocapel {

// What a custom key does. A value with a kind and the payload that kind carries; the
// payload fields of other kinds are ignored, also by equality.
struct CustomKeyAction {
    enum class Kind {
        text,
        phrase,
        phraseGroup,
        switchLayer,
        dictateCustom,
        none,
        wordDelete,
        undo,
        dictionaryAdd,
        openApp,
        rewrite,
        rewriteAll,
        cursorLeft,
        cursorRight,
        oneHand,
        dictate
    };

    Kind kind = Kind::none;
    // `text`: the text to insert, template tokens included.
    QString value;
    // `phrase` and `phraseGroup`: the phrase's or the group's id.
    QString id;
    // `switchLayer`: the target.
    KeyboardLayout::Layer layer = KeyboardLayout::Layer::kana;
    // `dictateCustom`: the custom prompt's slot, 1 to 5 once validated.
    qint64 slot = 1;

    static CustomKeyAction of(Kind kind);
    static CustomKeyAction text(const QString& value);
    static CustomKeyAction phrase(const QString& id);
    static CustomKeyAction phraseGroup(const QString& id);
    static CustomKeyAction switchLayer(KeyboardLayout::Layer layer);
    static CustomKeyAction dictateCustom(qint64 slot);

    // The slot of a `dictateCustom` action, 1 when it lies outside 1...5.
    std::optional<int> customDictateSlot() const;
    // -1 and +1 for the cursor keys.
    std::optional<int> cursorOffset() const;
    // A text action of exactly one character without {cursor}: that character, so the key
    // can take part in romaji composition.
    std::optional<QString> romajiComposedCharacter() const;

    bool operator==(const CustomKeyAction& other) const;
};

template <> struct RawValues<CustomKeyAction::Kind> {
    using Kind = CustomKeyAction::Kind;
    static constexpr std::array<std::pair<Kind, std::u16string_view>, 16> cases{{
        {Kind::text, u"text"},
        {Kind::phrase, u"phrase"},
        {Kind::phraseGroup, u"phraseGroup"},
        {Kind::switchLayer, u"switchLayer"},
        {Kind::dictateCustom, u"dictateCustom"},
        {Kind::none, u"none"},
        {Kind::wordDelete, u"wordDelete"},
        {Kind::undo, u"undo"},
        {Kind::dictionaryAdd, u"dictionaryAdd"},
        {Kind::openApp, u"openApp"},
        {Kind::rewrite, u"rewrite"},
        {Kind::rewriteAll, u"rewriteAll"},
        {Kind::cursorLeft, u"cursorLeft"},
        {Kind::cursorRight, u"cursorRight"},
        {Kind::oneHand, u"oneHand"},
        {Kind::dictate, u"dictate"},
    }};
};

} // namespace vocapel
