#include "Shell/Screenshot/Annotation/AnnotationText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTransform>
#include <algorithm>

namespace vocapel::AnnotationText {

namespace {

// Glyphs are laid out at this pixel size and scaled: a font's own pixel size is whole
// pixels, while a resized mark's size has fractions.
constexpr int referencePixels = 256;

QFont referenceFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(referencePixels);
    font.setWeight(QFont::Bold);
    return font;
}

// One line: line breaks read as blanks rather than as boxes of missing glyphs.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

} // namespace

QRectF bounds(const TextMark& mark)
{
    const QFontMetricsF metrics(referenceFont());
    const double factor = mark.size / referencePixels;
    const double width = metrics.horizontalAdvance(oneLine(mark.string)) * factor;
    const double height = (metrics.ascent() + metrics.descent()) * factor;
    return QRectF(mark.origin.x(), mark.origin.y(), std::max(width, 1.0), std::max(height, 1.0));
}

QPainterPath outline(const TextMark& mark)
{
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), referenceFont(), oneLine(mark.string));
    const double factor = mark.size / referencePixels;
    QTransform place;
    place.translate(mark.origin.x(), mark.origin.y() + mark.size);
    place.scale(factor, factor);
    return place.map(glyphs);
}

} // namespace vocapel::AnnotationText
