#pragma once

namespace vocapel {

// The pages of the main window.
enum class MainPage { home, history };

} // namespace vocapel
