#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// The two strings of a top-level window's WM_CLASS property.
struct WindowClass {
    QString instance;
    QString className;

    bool operator==(const WindowClass&) const = default;
};

// What pastes the clipboard into a window.
enum class PasteChord {
    controlV,
    controlShiftV,
    // Pastes the PRIMARY selection, so the text has to be put there as well.
    shiftInsert,
};

// What copies a window's selection to the clipboard.
enum class CopyChord {
    controlC,
    controlShiftC,
    // No key copies: the selection is read from PRIMARY instead.
    none,
};

struct PasteKeys {
    PasteChord paste;
    CopyChord copy;

    bool operator==(const PasteKeys&) const = default;
};

// The keys for a focused window of class `windowClass`; absent when the class could
// not be read. Terminal emulators bind Control+V and Control+C to other things (a
// literal next character, an interrupt), so they get their own keys; an unknown window
// is never sent a copy key.
PasteKeys pasteKeysForClass(const std::optional<WindowClass>& windowClass);

} // namespace vocapel
