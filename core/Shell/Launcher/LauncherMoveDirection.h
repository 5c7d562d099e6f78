#pragma once

namespace vocapel {

// An arrow key's direction, passed from the launcher panel to the launcher's selection.
enum class LauncherMoveDirection { up, down, left, right };

} // namespace vocapel
