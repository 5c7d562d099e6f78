#pragma once

#include "Foundation/RawValueEnum.h"

#include <QString>

namespace vocapel::KeyboardLayout {

// The seven keyboard layers, in the order every table and list of the keyboard uses.
// Stored and exchanged by their case names.
enum class Layer { kana, kanaRomaji, abcFlick, abc, num, sym, emoji };

QString displayName(Layer layer);
QString shortName(Layer layer);
// The layer's input goes through the composer.
bool composes(Layer layer);
// Laid out on ten columns instead of five.
bool isWide(Layer layer);
// Custom-key slots of the layer, numbered from 0.
int customKeyCount(Layer layer);

} // namespace vocapel::KeyboardLayout

namespace vocapel {

template <> struct RawValues<KeyboardLayout::Layer> {
    using Layer = KeyboardLayout::Layer;
    static constexpr std::array<std::pair<Layer, std::u16string_view>, 7> cases{{
        {Layer::kana, u"kana"},
        {Layer::kanaRomaji, u"kanaRomaji"},
        {Layer::abcFlick, u"abcFlick"},
        {Layer::abc, u"abc"},
        {Layer::num, u"num"},
        {Layer::sym, u"sym"},
        {Layer::emoji, u"emoji"},
    }};
};

} // namespace vocapel
