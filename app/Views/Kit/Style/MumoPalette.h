#pragma once

#include <QPalette>

// The palette of the toolkit's own controls (text fields, plain buttons, check boxes,
// pickers, scroll bars), built from the colour tokens so that they sit on the pages in
// the same light or dark appearance as the components that draw themselves.
namespace vocapel::MumoPalette {

QPalette controls(bool dark);

} // namespace vocapel::MumoPalette
