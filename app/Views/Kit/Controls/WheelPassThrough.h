#pragma once

class QWidget;

namespace vocapel::WheelPassThrough {

// Lets the mouse wheel over `control` (a menu, a slider) scroll the page around it until the
// user has given it the focus, so that scrolling through a page never changes a setting.
void install(QWidget& control);

} // namespace vocapel::WheelPassThrough
