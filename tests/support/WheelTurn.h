#pragma once

#include <QString>

class QWidget;

namespace vocapel::test {

// Turns the mouse wheel one notch over the middle of `widget` as the window system delivers
// it: a turn the widget leaves goes on to its parents, and a widget that takes the focus by
// the wheel gets it first. `notches` above 0 turn away from the user (up), below 0 towards.
// Returns whether some widget took the turn.
bool turnWheel(QWidget& widget, int notches = -1);

// What a menu, spin box or slider shows as its value; empty for other widgets.
QString shownValue(const QWidget& control);

} // namespace vocapel::test
