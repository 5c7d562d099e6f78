#pragma once

#include <QtCore/qnamespace.h>
#include <optional>

namespace vocapel {

enum class ZoomAction { zoomIn, zoomOut, actualSize };

namespace ZoomKeyFilter {

// The zoom a key press asks for: Control with "=" or "+" zooms in, with "-" out, with "0"
// back to the actual size; Control+Shift only with "+". `key` is the key's character
// without modifiers (a Qt key code). Other modifiers (Alt, Meta) refuse the key; the
// keypad flag does not count.
std::optional<ZoomAction> action(int key, Qt::KeyboardModifiers modifiers);

} // namespace ZoomKeyFilter
} // namespace vocapel
