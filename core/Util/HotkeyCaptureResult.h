#pragma once

namespace vocapel {

// The outcome of the last key event a hotkey capture saw.
enum class HotkeyCaptureResult { ignored };

} // namespace vocapel
