#pragma once

#include <QFont>

class QWidget;

namespace vocapel::MumoFont {

// The system font at `points` of the design, where one point is one logical pixel
// whatever the screen's dots per inch (a plain point size would grow by 96/72 on X11).
QFont system(double points, QFont::Weight weight = QFont::Normal);

// `system` at `points` times the text zoom `widget` is built at (MumoEnvironment::fontScale).
QFont scaled(const QWidget& widget, double points, QFont::Weight weight = QFont::Normal);

// `scaled` in the system's monospaced design.
QFont scaledMonospaced(const QWidget& widget, double points);

// The size of `font` in logical pixels.
double pixelSize(const QFont& font);

// Fixed fonts, not zoomed.
const QFont& screenshotOverlayCaptionNSFont();
const QFont& screenshotOverlaySubtitleNSFont();
const QFont& screenshotEditorTextNSFont();

} // namespace vocapel::MumoFont
