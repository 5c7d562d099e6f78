#pragma once

#include "Hotkeys/Capture/HotkeyCaptureInput.h"

class QKeyEvent;

namespace vocapel {

// The capture input of a key typed into one of our windows (the settings page's own key
// monitor, when the keyboard grab is not available): Super is cmd, Alt opt.
HotkeyCaptureInput hotkeyCaptureInput(const QKeyEvent& event);

} // namespace vocapel
