#include "platform/x11/X11PasteKeys.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const char* name(PasteChord chord)
{
    switch (chord) {
    case PasteChord::controlV:
        return "Control+V";
    case PasteChord::controlShiftV:
        return "Control+Shift+V";
    case PasteChord::shiftInsert:
        return "Shift+Insert";
    }
    return "?";
}

const char* name(CopyChord chord)
{
    switch (chord) {
    case CopyChord::controlC:
        return "Control+C";
    case CopyChord::controlShiftC:
        return "Control+Shift+C";
    case CopyChord::none:
        return "no key";
    }
    return "?";
}

TEST(PasteKeysForClass, TerminalsGetTheirOwnKeysAndUnknownWindowsNoCopyKey)
{
    struct Case {
        const char* what;
        std::optional<WindowClass> windowClass;
        const char* paste;
        const char* copy;
    };
    auto cls = [](const char* instance, const char* className) {
        return std::optional<WindowClass>(
            WindowClass{QString::fromUtf8(instance), QString::fromUtf8(className)});
    };
    const Case cases[] = {
        {"an ordinary application", cls("firefox", "firefox"), "Control+V", "Control+C"},
        {"a Qt program", cls("pastetarget", "Pastetarget"), "Control+V", "Control+C"},
        {"a Tk program", cls("tk", "Tk"), "Control+V", "Control+C"},
        {"GNOME Terminal", cls("gnome-terminal-server", "Gnome-terminal"), "Control+Shift+V",
            "Control+Shift+C"},
        {"Konsole", cls("konsole", "konsole"), "Control+Shift+V", "Control+Shift+C"},
        {"Xfce terminal", cls("xfce4-terminal", "Xfce4-terminal"), "Control+Shift+V",
            "Control+Shift+C"},
        {"kitty", cls("kitty", "kitty"), "Control+Shift+V", "Control+Shift+C"},
        {"Alacritty in capitals", cls("Alacritty", "Alacritty"), "Control+Shift+V",
            "Control+Shift+C"},
        {"WezTerm", cls("org.wezfurlong.wezterm", "org.wezfurlong.wezterm"), "Control+Shift+V",
            "Control+Shift+C"},
        {"st", cls("st", "St"), "Control+Shift+V", "Control+Shift+C"},
        {"matched by instance alone", cls("tilix", "SomethingElse"), "Control+Shift+V",
            "Control+Shift+C"},
        {"xterm pastes PRIMARY", cls("xterm", "XTerm"), "Shift+Insert", "no key"},
        {"rxvt-unicode pastes PRIMARY", cls("urxvt", "URxvt"), "Shift+Insert", "no key"},
        {"a name that only contains a terminal's", cls("stylus", "xtermish"), "Control+V",
            "Control+C"},
        {"empty strings", cls("", ""), "Control+V", "Control+C"},
        {"no WM_CLASS found", std::nullopt, "Control+V", "no key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PasteKeys keys = pasteKeysForClass(c.windowClass);
        EXPECT_STREQ(name(keys.paste), c.paste);
        EXPECT_STREQ(name(keys.copy), c.copy);
    }
}

} // namespace
