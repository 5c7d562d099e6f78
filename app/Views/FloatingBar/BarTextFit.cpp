#include "Views/FloatingBar/BarTextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace vocapel::BarTextFit {

namespace {

// Steps of the shrinking, so that sizes never fall between pixels needlessly.
constexpr double scaleStep = 0.01;

double naturalWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// `line` on one line at the largest scale down to minimumScale at which it fits `width`.
std::optional<Fitted> shrunkToOneLine(const Line& line, double width)
{
    const double natural = naturalWidth(line.text, line.font);
    if (natural <= width)
        return Fitted{line.font, false, height(line.text, line.font, width, false)};
    double scale = natural > 0 ? width / natural : 1.0;
    if (scale < minimumScale)
        return std::nullopt;
    // Glyphs round to whole pixels at a smaller size and may come out a little wider than
    // the scale says: smaller still until the line fits.
    QFont font = scaled(line.font, scale);
    while (naturalWidth(line.text, font) > width) {
        scale -= scaleStep;
        if (scale < minimumScale)
            return std::nullopt;
        font = scaled(line.font, scale);
    }
    return Fitted{font, false, height(line.text, font, width, false)};
}

} // namespace

void layOut(QTextLayout& layout, const QString& text, const QFont& font, double width, bool wraps)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wraps ? std::max(1.0, width) : 1e6);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

double height(const QString& text, const QFont& font, double width, bool wraps)
{
    QTextLayout layout;
    layOut(layout, text, font, width, wraps);
    double total = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        total += layout.lineAt(i).height();
    // An empty text still takes a line.
    return std::max(total, QFontMetricsF(font).height());
}

QFont scaled(const QFont& font, double scale)
{
    QFont result = font;
    if (font.pointSizeF() > 0)
        result.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
    return result;
}

double stackHeight(const QList<Fitted>& lines)
{
    double total = 0;
    for (const Fitted& line : lines)
        total += line.height;
    return total;
}

QList<Fitted> fit(const QList<Line>& lines, double width, double room)
{
    QList<Fitted> fitted;
    QList<qsizetype> wrapped;
    for (const Line& line : lines) {
        if (const std::optional<Fitted> oneLine = shrunkToOneLine(line, width)) {
            fitted.append(*oneLine);
        } else {
            wrapped.append(fitted.size());
            fitted.append(Fitted{line.font, true, height(line.text, line.font, width, true)});
        }
    }
    if (wrapped.isEmpty() || stackHeight(fitted) <= room)
        return fitted;
    // The wrapped lines shrink together until the stack fits the room.
    for (double scale = 1.0 - scaleStep * 5; scale >= minimumScale - 1e-9; scale -= scaleStep * 5) {
        QList<Fitted> smaller = fitted;
        for (const qsizetype i : wrapped) {
            const QFont font = scaled(lines[i].font, scale);
            smaller[i] = Fitted{font, true, height(lines[i].text, font, width, true)};
        }
        if (stackHeight(smaller) <= room)
            return smaller;
    }
    return fitted;
}

} // namespace vocapel::BarTextFit
