#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QTextLayout;

namespace vocapel::BarTextFit {

// A line may shrink to this share of its size before it wraps.
inline constexpr double minimumScale = 0.85;

// A text with the font of its size.
struct Line {
    QString text;
    QFont font;
};

// How a text is drawn so that it shows whole: in `font` (its own or a little smaller), on
// one line or wrapped, `height` high.
struct Fitted {
    QFont font;
    bool wraps = false;
    double height = 0;

    bool operator==(const Fitted&) const = default;
};

// `text` laid out in `font` within `width`: on one line, or wrapped between words and,
// where a word is wider than the width, inside it.
void layOut(QTextLayout& layout, const QString& text, const QFont& font, double width, bool wraps);

// The height of `text` laid out so.
double height(const QString& text, const QFont& font, double width, bool wraps);

// `font` at `scale` of its size.
QFont scaled(const QFont& font, double scale);

// How `lines`, stacked, fit a column `width` wide that has `room` of height. Each line
// stays on one line at its size where it can, else shrinks down to minimumScale, else
// wraps; wrapped lines then shrink together (down to minimumScale) until the stack fits the
// room. When it cannot, the wrapped lines keep their size and the stack is as high as they
// need: the caller makes room.
QList<Fitted> fit(const QList<Line>& lines, double width, double room);

// The height of the stacked `lines`.
double stackHeight(const QList<Fitted>& lines);

} // namespace vocapel::BarTextFit
