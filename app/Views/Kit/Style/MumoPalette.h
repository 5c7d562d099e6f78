#pragma once

#include <QPalette>

// The palette of the toolkit's own controls (text fields, plain buttons, check boxes,
// pickers, scroll bars), built from the colour tokens so that they sit on the pages in
// the same light or dark appearance as the components that draw themselves.
namespace vocapel::MumoPalette {

QPalette controls(bool dark);

// The outline of a check box, a text field or a button: the secondary text colour, which
// stands out at 3:1 or more against the page and the cards in either appearance. A disabled
// control's outline is quieter, halfway to the border colour.
QColor controlOutline(bool dark, bool enabled = true);

} // namespace vocapel::MumoPalette
