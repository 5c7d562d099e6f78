#include "Hotkeys/TypingKeyRule.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeySpec.h"

#include <optional>

namespace vocapel::TypingKeyRule {

bool typesCharacter(const QString& mainKey)
{
    // Letters, digits and punctuation are named by their one character.
    return mainKey.size() == 1 || mainKey == QLatin1String("space")
        || mainKey == QLatin1String("return") || mainKey == QLatin1String("tab");
}

bool blocksTyping(const HotkeySpec& spec)
{
    constexpr quint32 keepsTyping
        = HotkeySpec::controlKey | HotkeySpec::optionKey | HotkeySpec::cmdKey;
    const std::optional<QString> key = HotkeySpec::mainKey(spec.keyCode);
    return key && typesCharacter(*key) && (spec.modifiers & keepsTyping) == 0;
}

bool blocksTyping(const QString& text)
{
    try {
        return blocksTyping(HotkeySpec::parse(text));
    } catch (const HotkeyParseError&) {
        return false;
    }
}

QString refusedText(const QString& text)
{
    return QStringLiteral("⚠ ") + HotkeyDisplayText::of(text)
        + QStringLiteral(" は文字を入力するキーなので使えません。Ctrl・Alt・Super "
                         "のどれかと一緒に押してください");
}

QString storedWarning(const QString& text)
{
    return QStringLiteral("⚠ ") + HotkeyDisplayText::of(text)
        + QStringLiteral(" のままだと、どのアプリでもこのキーで文字が打てません。「変更…」で "
                         "Ctrl・Alt・Super と組み合わせたキーにしてください");
}

} // namespace vocapel::TypingKeyRule
