#pragma once

class QAbstractScrollArea;
class QWidget;

namespace vocapel::WheelPassThrough {

// Makes `page` a page whose wheel never changes a setting by accident: over any menu, spin
// box or slider inside it (those there now and those added later) the wheel scrolls the
// page and leaves the value as it is, until the user gives that control the keyboard focus;
// a wheel turn alone never gives it. Scroll bars keep the wheel.
void install(QAbstractScrollArea& page);

// Whether `control` is a menu, spin box or slider inside such a page, so that it hands the
// wheel on while it lacks the focus.
bool passesOn(const QWidget& control);

} // namespace vocapel::WheelPassThrough
