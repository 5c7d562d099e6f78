#include "Phone/CustomKeys/CustomKeyConfig.h"

#include "Phone/CustomKeys/CustomKeyValidation.h"
#include "Phone/Keyboard/KeyboardLayout.h"

using namespace Qt::StringLiterals;

namespace vocapel {

using Layer = KeyboardLayout::Layer;
using Kind = CustomKeyAction::Kind;

namespace {

CustomKey key(const CustomKeyAction& action)
{
    return CustomKey{action, CustomKeyDisplay::defaultFace()};
}

CustomKey of(Kind kind)
{
    return key(CustomKeyAction::of(kind));
}

CustomKey text(const char16_t* value)
{
    return key(CustomKeyAction::text(QString::fromUtf16(value)));
}

CustomKey switchTo(Layer layer)
{
    return key(CustomKeyAction::switchLayer(layer));
}

// Look-alike characters are written as code points: 「 」 （ ） 【 】 ・ 〜 … ？ ❤️.
const char16_t* const corners = u"\u300C{cursor}\u300D";
const char16_t* const parentheses = u"\uFF08{cursor}\uFF09";
const char16_t* const lenticular = u"\u3010{cursor}\u3011";
const char16_t* const middleDot = u"\u30FB";
const char16_t* const waveDash = u"\u301C";
const char16_t* const ellipsis = u"\u2026";
const char16_t* const fullWidthQuestion = u"\uFF1F";

QList<CustomKey> buildDefaults(Layer layer)
{
    switch (layer) {
    case Layer::kana:
        return {of(Kind::cursorLeft), text(corners), text(parentheses), of(Kind::rewriteAll),
            of(Kind::cursorRight), of(Kind::dictionaryAdd), switchTo(Layer::abc),
            switchTo(Layer::sym), switchTo(Layer::num), of(Kind::dictate), text(u" @"),
            text(middleDot), text(u"\U0001F64F"), text(waveDash), text(u"\U0001F60A")};
    case Layer::kanaRomaji:
        return {of(Kind::cursorLeft), of(Kind::dictionaryAdd), text(corners), text(parentheses),
            text(middleDot), text(waveDash), text(ellipsis), switchTo(Layer::sym),
            of(Kind::rewriteAll), of(Kind::cursorRight), switchTo(Layer::abc),
            text(fullWidthQuestion)};
    case Layer::abcFlick:
        return {of(Kind::cursorLeft), text(u"-"), text(u"_"), of(Kind::rewriteAll),
            of(Kind::cursorRight), of(Kind::dictionaryAdd), switchTo(Layer::kana),
            switchTo(Layer::sym), switchTo(Layer::num), of(Kind::dictate)};
    case Layer::abc:
        return {of(Kind::cursorLeft), of(Kind::dictionaryAdd), text(u"@"), text(u"?"), text(u"!"),
            text(u"'"), text(u"-"), text(u"_"), of(Kind::rewriteAll), of(Kind::cursorRight),
            switchTo(Layer::kana), switchTo(Layer::sym)};
    case Layer::num:
        return {of(Kind::cursorLeft), text(corners), text(parentheses), of(Kind::rewriteAll),
            of(Kind::cursorRight), of(Kind::dictionaryAdd), switchTo(Layer::abc),
            switchTo(Layer::sym), switchTo(Layer::kana), of(Kind::dictate)};
    case Layer::sym:
        return {of(Kind::cursorLeft), of(Kind::dictionaryAdd), text(corners), text(parentheses),
            text(lenticular), text(middleDot), text(ellipsis), text(waveDash), of(Kind::rewriteAll),
            of(Kind::cursorRight), switchTo(Layer::kana), switchTo(Layer::abc)};
    case Layer::emoji:
        return {of(Kind::cursorLeft), text(u"\U0001F60A"), text(u"\U0001F602"), text(u"\U0001F64F"),
            text(u"\U0001F44D"), text(u"\u2764\uFE0F"), text(u"\U0001F389"), text(u"\u2728"),
            text(u"\U0001F62D"), of(Kind::cursorRight), switchTo(Layer::kana),
            switchTo(Layer::abc)};
    }
    return {};
}

bool isValid(const CustomKey& candidate, CustomKey* validated)
{
    try {
        *validated = CustomKeyValidation::validate(candidate, false);
        return true;
    } catch (const CustomKeyValidation::ValidationError&) {
        return false;
    }
}

} // namespace

QList<CustomKey> CustomKeyConfig::defaultKeys(Layer layer)
{
    static const QMap<Layer, QList<CustomKey>> all = [] {
        QMap<Layer, QList<CustomKey>> built;
        for (Layer each : allCases<Layer>())
            built.insert(each, buildDefaults(each));
        return built;
    }();
    return all.value(layer);
}

QList<CustomKey> CustomKeyConfig::normalized(const QList<CustomKey>& keys, Layer layer)
{
    const QList<CustomKey> defaults = defaultKeys(layer);
    const qsizetype count = KeyboardLayout::customKeyCount(layer);
    QList<CustomKey> result;
    for (qsizetype i = 0; i < count; ++i) {
        CustomKey validated;
        if (i < keys.size() && isValid(keys[i], &validated))
            result.append(validated);
        else
            result.append(defaults.value(i));
    }
    return result;
}

CustomKeyConfig::Layers CustomKeyConfig::complete(const Layers& given)
{
    Layers result;
    for (Layer each : allCases<Layer>())
        result.insert(each, normalized(given.value(each), each));
    return result;
}

CustomKeyConfig::CustomKeyConfig()
    : layers(defaults().layers)
{
}

CustomKeyConfig::CustomKeyConfig(const Layers& given)
    : layers(complete(given))
{
}

CustomKeyConfig::CustomKeyConfig(const QList<CustomKey>& keys)
{
    const QList<CustomKey> row = keys.first(std::min(keys.size(), KeyboardLayout::row0().size()));
    Layers given;
    for (Layer each : allCases<Layer>())
        given.insert(each, row);
    layers = complete(given);
}

static QList<CustomKey> withDefaultFaces(const QList<CustomKeyAction>& actions)
{
    QList<CustomKey> keys;
    for (const CustomKeyAction& action : actions)
        keys.append(key(action));
    return keys;
}

CustomKeyConfig::CustomKeyConfig(const QList<CustomKeyAction>& actions)
    : CustomKeyConfig(withDefaultFaces(actions))
{
}

const CustomKeyConfig& CustomKeyConfig::defaults()
{
    static const CustomKeyConfig config{Layers{}};
    return config;
}

QList<CustomKey> CustomKeyConfig::keys(Layer layer) const
{
    return layers.contains(layer) ? layers.value(layer) : defaultKeys(layer);
}

CustomKey CustomKeyConfig::key(Layer layer, qsizetype index) const
{
    const QList<CustomKey> list = keys(layer);
    if (index < 0 || index >= list.size())
        return of(Kind::none);
    return list[index];
}

CustomKeyConfig CustomKeyConfig::updating(
    Layer layer, qsizetype index, const CustomKey& changed) const
{
    CustomKey validated;
    if (index < 0 || index >= KeyboardLayout::customKeyCount(layer)
        || !isValid(changed, &validated))
        return *this;
    Layers edited = layers;
    QList<CustomKey> list = keys(layer);
    while (list.size() <= index)
        list.append(defaultKeys(layer).value(list.size()));
    list[index] = validated;
    edited.insert(layer, list);
    return CustomKeyConfig(edited);
}

CustomKeyConfig CustomKeyConfig::resettingLayer(Layer layer) const
{
    Layers edited = layers;
    edited.insert(layer, defaultKeys(layer));
    return CustomKeyConfig(edited);
}

} // namespace vocapel
