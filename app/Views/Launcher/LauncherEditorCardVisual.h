#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Kit/Style/MumoRGB.h"
#include "Views/Launcher/LauncherLabelFit.h"

#include <QColor>
#include <QString>

class QPainter;
class QWidget;

namespace vocapel {

// The miniature card of a 64-point cell of the editor's grid: its icon in a tinted circle,
// its label (on one line, or on two between words where one is too short, a little smaller
// where that keeps a word whole, at a large text zoom down to about its size at 100 %, cut
// with "…" only when it fits no other way) and its key
// in a chip at the top right. The card being dragged
// leaves a hole: the empty cell's colour and nothing on it.
struct LauncherEditorCardVisual {
    static constexpr double side = 64;

    LauncherCard card;
    QString keyText;
    bool isSelected = false;
    bool isDragging = false;
    bool isDropTargeted = false;

    struct Outline {
        QColor color;
        double width = 1;
        bool operator==(const Outline&) const = default;
    };
    Outline outline() const;
    // Gray for a kind this version does not know, whatever colour the card stores.
    MumoRGB cardColor() const;

    // Draws into the square (0, 0, side, side) of `painter`; fonts follow the text zoom of
    // `context`.
    void draw(QPainter& painter, const QWidget& context) const;
    // The label as drawn: its size and its lines.
    LauncherLabelFit labelDrawn(const QWidget& context) const;
};

} // namespace vocapel
