#pragma once

#include <QSizeF>
#include <optional>

namespace vocapel::WindowSizeRestore {

// Room kept above the window's content for its title bar when nothing better is known.
inline constexpr double titleBarAllowance = 28;

// The smallest content size of the main window: `minimum`, bounded with a screen by the
// screen less `chrome`, what the window adds around its content (title bar, borders, a menu
// bar), so that on a small screen the whole window still fits on it.
QSizeF minimumContentSize(const QSizeF& minimum, const std::optional<QSizeF>& screen,
    const QSizeF& chrome = QSizeF(0, titleBarAllowance));

// The content size to open the main window with: the saved size, no smaller than the
// minimum content size above and, with a screen, no larger than the screen less `chrome`.
// An unusable saved size (missing, non-finite, not positive) gives that minimum.
QSizeF contentSize(const std::optional<QSizeF>& saved, const QSizeF& minimum,
    const std::optional<QSizeF>& screen, const QSizeF& chrome = QSizeF(0, titleBarAllowance));

} // namespace vocapel::WindowSizeRestore
