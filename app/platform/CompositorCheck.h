#pragma once

namespace vocapel::CompositorCheck {

// Whether a compositing manager blends the windows on the display the program shows on.
// Without one the clear parts of a translucent window show as black. On X11 a compositing
// manager owns the "_NET_WM_CM_S<screen>" selection; a display that is not X11 (offscreen,
// Wayland) always blends.
bool isRunning();

} // namespace vocapel::CompositorCheck
