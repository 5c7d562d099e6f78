#pragma once

#include "platform/x11/X11PasteKeys.h"

#include <optional>

namespace vocapel {

class X11Connection;

// The WM_CLASS of the top-level window that has the keyboard focus: the focus window or
// its nearest ancestor that carries the property, else the window manager's
// _NET_ACTIVE_WINDOW (the focus may sit on the root or on a frame around the client).
// Absent when neither names a class, or the window vanished while it was read.
std::optional<WindowClass> focusedWindowClass(X11Connection& connection);

} // namespace vocapel
