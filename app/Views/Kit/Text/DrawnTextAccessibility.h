#pragma once

namespace vocapel {

// Widgets that paint their own text (MumoText, WrappingTextBlock) are plain widgets to Qt's
// accessibility: no name, no role. This tells screen readers what they show: a static
// text named by that text (or by the accessible name when one is set).
namespace DrawnTextAccessibility {

// Registers the accessibility factory once; the widgets call it when they are made.
void ensureInstalled();

} // namespace DrawnTextAccessibility

} // namespace vocapel
