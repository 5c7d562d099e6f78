#include "Hotkeys/Capture/HotkeyCaptureTapTranslator.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct TranslateCase {
    const char* name;
    quint32 type;
    quint32 keyCode;
    quint64 flags;
    std::optional<HotkeyCaptureTapEvent> expected;
};

class CaptureTapTranslation : public ::testing::TestWithParam<TranslateCase> { };

TEST_P(CaptureTapTranslation, MapsTypesAndFlags)
{
    const TranslateCase& c = GetParam();
    EXPECT_EQ(HotkeyCaptureTapTranslator::translate(c.type, c.keyCode, c.flags), c.expected);
}

using Event = HotkeyCaptureTapEvent;

INSTANTIATE_TEST_SUITE_P(Events, CaptureTapTranslation,
    ::testing::Values(
        // Shift-Command-D: shift 0x200 and command 0x100.
        TranslateCase{"KeyDownShiftCommand", 10, 2, 0x120000, Event::keyDown({2, 0x300})},
        TranslateCase{"KeyDownOptionControl", 10, 49, 0xC0000, Event::keyDown({49, 0x1800})},
        // fn and other bits are no hotkey modifiers.
        TranslateCase{"KeyDownFunctionBitDropped", 10, 0, 0x800100, Event::keyDown({0, 0})},
        TranslateCase{"FnDown", 12, 63, 0x800000, Event::flagsChanged(63, true, false)},
        TranslateCase{"ShiftWithFn", 12, 56, 0x820000, Event::flagsChanged(56, true, true)},
        TranslateCase{"CommandUp", 12, 55, 0, Event::flagsChanged(55, false, false)},
        TranslateCase{"FlagsKeyCodeTooLarge", 12, 0x10000, 0x20000, std::nullopt},
        TranslateCase{"KeyUpIgnored", 11, 2, 0x20000, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
