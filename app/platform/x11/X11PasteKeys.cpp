#include "platform/x11/X11PasteKeys.h"

#include <array>

namespace vocapel {

namespace {

struct TerminalEntry {
    // Lower case; matched against either string of WM_CLASS.
    const char* name;
    PasteKeys keys;
};

constexpr PasteKeys shiftedControl{PasteChord::controlShiftV, CopyChord::controlShiftC};
constexpr PasteKeys primaryOnly{PasteChord::shiftInsert, CopyChord::none};

// clang-format off
constexpr std::array terminals{
    TerminalEntry{"gnome-terminal-server", shiftedControl}, // GNOME Terminal's window instance
    TerminalEntry{"gnome-terminal", shiftedControl},        // and its class
    TerminalEntry{"konsole", shiftedControl},               // KDE
    TerminalEntry{"xfce4-terminal", shiftedControl},        // Xfce
    TerminalEntry{"mate-terminal", shiftedControl},         // MATE
    TerminalEntry{"lxterminal", shiftedControl},            // LXDE
    TerminalEntry{"qterminal", shiftedControl},             // LXQt
    TerminalEntry{"tilix", shiftedControl},                 // GTK tiling terminal
    TerminalEntry{"terminator", shiftedControl},            // GTK split-pane terminal
    TerminalEntry{"guake", shiftedControl},                 // drop-down, GNOME
    TerminalEntry{"tilda", shiftedControl},                 // drop-down, GTK
    TerminalEntry{"kitty", shiftedControl},                 // GPU terminal
    TerminalEntry{"alacritty", shiftedControl},             // GPU terminal
    TerminalEntry{"org.wezfurlong.wezterm", shiftedControl}, // WezTerm's class
    TerminalEntry{"wezterm", shiftedControl},               // and its older one
    TerminalEntry{"st", shiftedControl},                    // suckless st: instance
    TerminalEntry{"st-256color", shiftedControl},           // and class
    TerminalEntry{"urxvt", primaryOnly},                    // rxvt-unicode: no copy key
    TerminalEntry{"rxvt", primaryOnly},                     // plain rxvt
    TerminalEntry{"xterm", primaryOnly},                    // xterm: no copy key
    TerminalEntry{"uxterm", primaryOnly},                   // xterm in UTF-8 mode
};
// clang-format on

} // namespace

PasteKeys pasteKeysForClass(const std::optional<WindowClass>& windowClass)
{
    if (!windowClass)
        return {PasteChord::controlV, CopyChord::none};
    const QString instance = windowClass->instance.toLower();
    const QString className = windowClass->className.toLower();
    for (const TerminalEntry& entry : terminals) {
        const QLatin1String name(entry.name);
        if (instance == name || className == name)
            return entry.keys;
    }
    return {PasteChord::controlV, CopyChord::controlC};
}

} // namespace vocapel
