#pragma once

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

// Frames of top-level windows in screen coordinates with y up (the origin at the bottom
// left of the primary screen), the coordinates placement and stored origins use.
namespace vocapel::WindowFrame {

// The window's frame; with no window manager the frame is the widget's geometry.
QRectF frame(const QWidget& window);
QPointF origin(const QWidget& window);
void setFrame(QWidget& window, const QRectF& frame);
// Moves the window so that its bottom-left corner lies at `origin`; its size is kept.
void setOrigin(QWidget& window, const QPointF& origin);

// The window's frame with what the window manager draws around it (title bar, borders);
// the same as frame() while it draws nothing.
QRectF outerFrame(const QWidget& window);
// Moves and sizes the window so that its frame with the window manager's decoration
// becomes `outer`; the decoration keeps its size.
void setOuterFrame(QWidget& window, const QRectF& outer);

// The borders and title bar the window manager puts around the content of `window`, a
// decorated top-level window: its own once it is shown in its frame, else what the manager
// announces for it, else those of another decorated window of the program that is shown;
// none without a window manager.
QMargins decorations(QWidget& window);

// The content rectangle (y down) of a window of `content` size whose frame, `decorations`
// around the content, lies centred in `available`; the content shrinks where the frame
// would not fit.
QRect centredContent(QSize content, const QMargins& decorations, const QRect& available);

// A floating panel that never takes the focus or activates the program: a frameless,
// always-on-top tool window shown without activation, with a clear background.
void makeNonActivatingPanel(QWidget& panel);

} // namespace vocapel::WindowFrame
