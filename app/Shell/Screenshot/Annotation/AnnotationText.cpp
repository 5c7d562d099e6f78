#include "Shell/Screenshot/Annotation/AnnotationText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTransform>
#include <algorithm>

namespace vocapel::AnnotationText {

namespace {

// The box is measured at this pixel size and scaled: a font's own pixel size is whole
// pixels, while a resized mark's size has fractions.
constexpr int referencePixels = 256;

// The glyph shapes are taken at the pixel size of the editor's text field and scaled.
// A face without a bold style (often the fallback that draws the Japanese) gets its bold
// from the font engine, and Qt synthesizes it only below 64 pixels: taken at the
// reference size, those glyphs would lose the weight they were typed in.
constexpr int shapePixels = 24;

QFont boldFont(int pixels)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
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
    const QFontMetricsF metrics(boldFont(referencePixels));
    const double factor = mark.size / referencePixels;
    const double width = metrics.horizontalAdvance(oneLine(mark.string)) * factor;
    const double height = (metrics.ascent() + metrics.descent()) * factor;
    return QRectF(mark.origin.x(), mark.origin.y(), std::max(width, 1.0), std::max(height, 1.0));
}

QPainterPath outline(const TextMark& mark)
{
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), boldFont(shapePixels), oneLine(mark.string));
    const double factor = mark.size / shapePixels;
    QTransform place;
    place.translate(mark.origin.x(), mark.origin.y() + mark.size);
    place.scale(factor, factor);
    return place.map(glyphs);
}

} // namespace vocapel::AnnotationText
