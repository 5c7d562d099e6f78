#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace vocapel {

// A card's key name in a rounded chip at its top right corner.
struct LauncherKeyBadge {
    double inset = 8;
    double padding = 5;
    double height = 16;

    // Draws `text` as it is (fitting it to the card is the caller's part) on a card
    // `side` wide.
    void draw(QPainter& painter, double side, const QFont& font, const QString& text) const;
};

} // namespace vocapel
