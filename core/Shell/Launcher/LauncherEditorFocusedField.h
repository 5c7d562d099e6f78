#pragma once

namespace vocapel {

// The text field of the launcher card form that has the keyboard focus.
enum class LauncherEditorFocusedField { label, url, phraseText };

} // namespace vocapel
