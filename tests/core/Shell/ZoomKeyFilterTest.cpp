#include "Shell/ZoomKeyFilter.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(ZoomKeyFilter, ControlAloneOrControlShiftPlus)
{
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ZoomAction> expected;
    };
    const Case cases[] = {
        {"ctrl =", Qt::Key_Equal, control, ZoomAction::zoomIn},
        {"ctrl +", Qt::Key_Plus, control, ZoomAction::zoomIn},
        {"ctrl -", Qt::Key_Minus, control, ZoomAction::zoomOut},
        {"ctrl 0", Qt::Key_0, control, ZoomAction::actualSize},
        {"ctrl shift +", Qt::Key_Plus, controlShift, ZoomAction::zoomIn},
        {"ctrl shift =", Qt::Key_Equal, controlShift, std::nullopt},
        {"ctrl shift -", Qt::Key_Minus, controlShift, std::nullopt},
        {"ctrl shift 0", Qt::Key_0, controlShift, std::nullopt},
        {"keypad + with ctrl", Qt::Key_Plus, control | Qt::KeypadModifier, ZoomAction::zoomIn},
        {"keypad - with ctrl", Qt::Key_Minus, control | Qt::KeypadModifier, ZoomAction::zoomOut},
        {"ctrl alt =", Qt::Key_Equal, control | Qt::AltModifier, std::nullopt},
        {"ctrl super =", Qt::Key_Equal, control | Qt::MetaModifier, std::nullopt},
        {"plain =", Qt::Key_Equal, Qt::NoModifier, std::nullopt},
        {"shift +", Qt::Key_Plus, Qt::ShiftModifier, std::nullopt},
        {"ctrl 1", Qt::Key_1, control, std::nullopt},
        {"ctrl a", Qt::Key_A, control, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomKeyFilter::action(c.key, c.modifiers), c.expected) << c.name;
}
