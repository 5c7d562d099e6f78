#include "Hotkeys/HotkeyDisplayText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct DisplayCase {
    const char* name;
    const char* stored;
    const char* shown;
};

class HotkeyDisplay : public ::testing::TestWithParam<DisplayCase> { };

// Every text that names a hotkey (the bar, the sidebar, the recording hint, the registration
// messages) takes it from here: the keys as this desktop names them, the modifiers in the
// order it writes them (Ctrl, Alt, Shift, Super), joined by "+". The stored text itself
// stays as it is.
TEST_P(HotkeyDisplay, NamesTheKeysAsThisDesktopDoes)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(HotkeyDisplayText::of(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Table, HotkeyDisplay,
    ::testing::Values(DisplayCase{"StoredDefault", "shift+cmd+space", "Shift+Super+Space"},
        DisplayCase{"OptIsAlt", "shift+opt+space", "Alt+Shift+Space"},
        DisplayCase{"OptionAndAltAlike", "option+f1", "Alt+F1"},
        DisplayCase{"CtrlIsCtrl", "ctrl+f5", "Ctrl+F5"},
        DisplayCase{"ControlWordIsCtrl", "control+k", "Ctrl+K"},
        DisplayCase{"CommandIsSuper", "command+opt+4", "Alt+Super+4"},
        DisplayCase{"AllFourInDesktopOrder", "cmd+shift+opt+ctrl+z", "Ctrl+Alt+Shift+Super+Z"},
        DisplayCase{"AltBeforeCtrlStored", "opt+ctrl+d", "Ctrl+Alt+D"},
        DisplayCase{"LauncherDefault", "cmd+opt+space", "Alt+Super+Space"},
        DisplayCase{"RepeatedModifierOnce", "cmd+shift+cmd+k", "Shift+Super+K"},
        DisplayCase{"FnAlone", "fn", "Fn"}, DisplayCase{"FunctionKeys", "f12", "F12"},
        DisplayCase{"HighFunctionKey", "Shift + F19", "Shift+F19"},
        DisplayCase{"DigitAlone", "0", "0"},
        DisplayCase{"MixedCaseAndBlanks", " Control\t+\nOption+z", "Ctrl+Alt+Z"},
        // Texts the parser refuses are still shown as stored, piece by piece, with the
        // modifiers under this desktop's names and nothing of the other platform's.
        DisplayCase{"FnWithModifier", "ctrl+fn", "Ctrl+Fn"},
        DisplayCase{"NoMainKey", "cmd+opt", "Super+Alt"},
        DisplayCase{"TwoMainKeys", "cmd+a+b", "Super+A+B"},
        DisplayCase{"UnknownKey", "cmd+return", "Super+RETURN"},
        DisplayCase{"BeyondF19", "cmd+f20", "Super+F20"},
        DisplayCase{"TrailingPlus", "cmd+", "Super+"},
        DisplayCase{"DoublePlus", "cmd++k", "Super++K"},
        DisplayCase{"UnknownModifier", "hyper+q", "HYPER+Q"},
        DisplayCase{"NonLatinKey", "cmd+ä", "Super+Ä"}, DisplayCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
