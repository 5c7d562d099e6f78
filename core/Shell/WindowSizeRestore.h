#pragma once

#include <QSizeF>
#include <optional>

namespace vocapel::WindowSizeRestore {

// Room kept above the window's content for its title bar when nothing better is known.
inline constexpr double titleBarAllowance = 28;

// The content size to open the main window with: the saved size, no smaller than `minimum`
// and, with a screen, no larger than the screen less `chrome`, what the window adds around
// its content (title bar, borders, a menu bar). An unusable saved size (missing, non-finite,
// not positive) gives `minimum`.
QSizeF contentSize(const std::optional<QSizeF>& saved, const QSizeF& minimum,
    const std::optional<QSizeF>& screen, const QSizeF& chrome = QSizeF(0, titleBarAllowance));

} // namespace vocapel::WindowSizeRestore
