#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vocapel {

// A hotkey as the global registration needs it: the main key's virtual key code (ANSI
// layout), the modifier bits below, and the canonical text ("shift+cmd+space").
struct HotkeySpec {
    // Modifier bits, as the configuration's texts name them.
    static constexpr quint32 cmdKey = 0x100;
    static constexpr quint32 shiftKey = 0x200;
    static constexpr quint32 optionKey = 0x800;
    static constexpr quint32 controlKey = 0x1000;
    static constexpr quint32 allModifiers = cmdKey | shiftKey | optionKey | controlKey;
    // The fn key, a hotkey only on its own.
    static constexpr quint32 fnKeyCode = 63;

    quint32 keyCode = 0;
    quint32 modifiers = 0;
    QString normalized;

    // Throws HotkeyParseError.
    static HotkeySpec parse(const QString& text);
    // The hotkey of a key the user pressed; none when that key cannot be a hotkey.
    static std::optional<HotkeySpec> captured(quint32 keyCode, quint32 modifiers);
    // The table name of a key code ("space", "a", "f12", "fn").
    static std::optional<QString> mainKey(quint32 keyCode);

    // The form every text shows: this desktop's key names, the modifiers in the order it
    // writes them (Ctrl, Alt, Shift, Super) whatever the stored order ("Shift+Super+Space",
    // "Ctrl+Alt+D" for "opt+ctrl+d", "Alt+F1", "Fn").
    QString displayName() const;
    // The shown name of one piece of a hotkey text: a modifier's key name ("cmd" is
    // "Super"), "Space", "Fn", or the piece upper-cased.
    static QString displayWord(const QString& piece);
    // A whole hotkey text shown piece by piece, "+" between, for a text that names no key
    // this desktop knows ("cmd+return" is "Super+RETURN").
    static QString displayWords(const QString& text);

    bool isFnAlone() const { return keyCode == fnKeyCode && modifiers == 0; }

    // Over all fields: the same key written with another modifier order is another spec.
    bool operator==(const HotkeySpec&) const = default;
};

} // namespace vocapel
