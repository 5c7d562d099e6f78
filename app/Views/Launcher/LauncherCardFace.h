#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Launcher/LauncherLabelFit.h"

#include <QFont>
#include <QString>

class QPainter;
class QWidget;

namespace vocapel {

// The face of a 120-point launcher card as the panel draws it: the rounded face with its
// frame, the icon in a tinted circle, the label (and the note of an unknown kind) below it
// and the key in a chip at the top right. The panel's cards and the editor's preview draw
// it alike; only how the label fits differs.
struct LauncherCardFace {
    static constexpr double side = 120;

    LauncherCard card;
    QString keyText;
    bool hovered = false;
    bool selected = false;
    // A check mark in place of the icon.
    bool completed = false;
    // The icon's size in points.
    double symbolPoints = 20;
    // 0: the label wraps onto as many lines as it needs and scrolls by `labelScroll`; else
    // it takes at most this many lines, the last cut with "…" when it cannot fit even a
    // little smaller, and the note of an unknown kind keeps one line, shrinking to 60 %
    // before it is cut. Either way a word is kept whole on a line, at down to 80 % of the
    // label's size, where that lets it fit.
    int labelLines = 0;
    double labelScroll = 0;

    // Draws the face into the square (0, 0, side, side) of `painter`; fonts follow the text
    // zoom of `context`.
    void draw(QPainter& painter, const QWidget& context) const;
    // The height of the label and note as laid out, before any limit to the room left.
    double labelTextHeight(const QWidget& context) const;
    // The label as drawn: its size and its lines (after any cut).
    LauncherLabelFit labelDrawn(const QWidget& context) const;
    QStringList labelLinesDrawn(const QWidget& context) const;
    // The label's font before any fitting.
    static QFont labelFont(const QWidget& context);
};

} // namespace vocapel
