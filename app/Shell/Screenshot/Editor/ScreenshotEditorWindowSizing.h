#pragma once

#include <QMargins>
#include <QSize>
#include <QSizeF>
#include <optional>

// How large the editor window opens and at which zoom, from the capture and the room the
// screen leaves. The content is a 48-point toolbar, the canvas with 12 points of padding
// around the image and a 24-point status bar.
namespace vocapel::ScreenshotEditorWindowSizing {

// The smallest content the editor opens with, unless the screen is smaller.
inline constexpr QSizeF minimumContent{1000, 420};
// The canvas padding on both sides, and that plus the toolbar and the status bar.
inline constexpr double horizontalChrome = 24;
inline constexpr double verticalChrome = 96;

struct Layout {
    // Image pixels per image point: 1 when the point width is 0.
    double scale = 1;
    QSizeF pointSize;
    QSizeF contentSize;
    // The opening zoom, within 0.25 … 1.
    double zoom = 1;
    bool operator==(const Layout&) const = default;
};

// The content room of a window whose frame fills a screen's visible frame of `visibleSize`
// (none without a screen: 1000 × 420): the window manager's title bar and borders taken off.
QSizeF room(std::optional<QSizeF> visibleSize, const QMargins& decorations);

// The layout of a capture of `pixels` that is `pointWidth` points wide, in `room`.
Layout layout(QSize pixels, double pointWidth, QSizeF room);

} // namespace vocapel::ScreenshotEditorWindowSizing
