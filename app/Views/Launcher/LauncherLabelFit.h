#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace vocapel {

// A card's label laid out in the room the card has for it. Shown whole wherever it can be:
// at its size if it fits, else a little smaller, before a word is broken; first between
// words, then between the parts of a long word, then anywhere. Only a label that fits
// nowhere is cut, with "…" at the end of its last line, at the smallest size.
struct LauncherLabelFit {
    struct Room {
        double width = 0;
        // 0: as many lines as the label needs.
        int maxLines = 0;
        // 0: as tall as the lines are.
        double maxHeight = 0;
        // The smallest size, as a share of the font's.
        double minimumScale = 0.8;
        // Several lines stand this many times the font's size apart; 0: the font's own
        // line height. One line always has the font's own.
        double lineSpacing = 0;
    };

    QFont font;
    QStringList lines;
    double lineHeight = 0;
    // Where the first baseline lies below the top.
    double ascent = 0;

    double height() const { return lineHeight * double(lines.size()); }
    // The size the label is drawn at, as a share of `base`'s.
    double scale(const QFont& base) const;
    // Each line centred in `width`, the first one's top at `topLeft`, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft, double width) const;

    static LauncherLabelFit fit(const QString& label, const QFont& font, const Room& room);
};

} // namespace vocapel
