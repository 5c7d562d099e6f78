#include "Hotkeys/HotkeyCaptureKeyEvent.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace vocapel;

namespace {

struct KeyEventCase {
    const char* name;
    quint32 keysym;
    Qt::KeyboardModifiers modifiers;
    HotkeyCaptureInput expected;
};

class CaptureInputOfAKeyEvent : public ::testing::TestWithParam<KeyEventCase> { };

TEST_P(CaptureInputOfAKeyEvent, MapsModifiersAndTheKeysym)
{
    const KeyEventCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, c.modifiers, 0, c.keysym, 0);
    EXPECT_EQ(hotkeyCaptureInput(event), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, CaptureInputOfAKeyEvent,
    ::testing::Values(
        KeyEventCase{"ShiftSuperD", XK_D, Qt::ShiftModifier | Qt::MetaModifier, {2, 0x300}},
        KeyEventCase{
            "AltControlSpace", XK_space, Qt::AltModifier | Qt::ControlModifier, {49, 0x1800}},
        KeyEventCase{"F12", XK_F12, Qt::NoModifier, {111, 0}},
        KeyEventCase{"Escape", XK_Escape, Qt::ShiftModifier, {53, 0x200}},
        KeyEventCase{"ReturnOutsideTheTable", XK_Return, Qt::NoModifier, {36, 0}},
        KeyEventCase{"ArrowOutsideTheTable", XK_Left, Qt::NoModifier, {0xFFFF, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
