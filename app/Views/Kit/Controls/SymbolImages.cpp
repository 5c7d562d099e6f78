#include "Views/Kit/Controls/SymbolImages.h"

#include "Views/Kit/Style/MumoFont.h"

#include "Shell/AppResources.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vocapel::SymbolImages {

namespace {

// How a name's character becomes its picture.
enum class Shape {
    glyph,
    // Cut out of a filled circle, like the "….circle.fill" symbols.
    inCircle,
    // Turned half a turn: the opening quotes from the closing ones.
    turned,
    // A character of the interface font.
    text,
};

struct Glyph {
    char32_t codePoint = 0;
    Shape shape = Shape::glyph;
};

struct Glyphs {
    QHash<QString, Glyph> table;
    QString family;
};

std::optional<Shape> shapeOf(const QString& field)
{
    if (field.isEmpty())
        return Shape::glyph;
    if (field == QLatin1String("circle"))
        return Shape::inCircle;
    if (field == QLatin1String("turned"))
        return Shape::turned;
    if (field == QLatin1String("text"))
        return Shape::text;
    return std::nullopt;
}

// Lines "name<TAB>Material name<TAB>hex code point[<TAB>shape]"; "#" starts a comment line.
QHash<QString, Glyph> readTable(const QString& path)
{
    QHash<QString, Glyph> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3 && fields.size() != 4)
            continue;
        bool ok = false;
        const uint code = fields[2].toUInt(&ok, 16);
        const std::optional<Shape> shape = shapeOf(fields.value(3));
        if (ok && code > 0 && shape)
            table.insert(fields[0], Glyph{char32_t(code), *shape});
    }
    return table;
}

const Glyphs& glyphs()
{
    static const Glyphs loaded = [] {
        Glyphs g;
        if (const auto table = AppResources::file(QStringLiteral("symbols.tsv")))
            g.table = readTable(*table);
        if (const auto font
            = AppResources::file(QStringLiteral("fonts/MaterialIcons-Regular.ttf"))) {
            const int id = QFontDatabase::addApplicationFont(*font);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                g.family = families.first();
        }
        return g;
    }();
    return loaded;
}

void drawPlaceholder(QPainter& painter, const QRectF& box, double points, const QColor& tint)
{
    const double side = points;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPen pen(tint, std::max(1.0, side / 12));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square, side / 5, side / 5);
    QFont mark = painter.font();
    mark.setPixelSize(std::max(1, int(side * 0.6)));
    mark.setWeight(QFont::DemiBold);
    painter.setFont(mark);
    painter.drawText(square, Qt::AlignCenter, QStringLiteral("?"));
}

// The character in `font`, `tint`, centred in `box` and turned half a turn when asked.
void drawCharacter(QPainter& painter, const QRectF& box, const QFont& font, char32_t code,
    const QColor& tint, bool turned)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(tint);
    QRectF area = box;
    if (turned) {
        painter.translate(box.center());
        painter.rotate(180);
        area.moveCenter(QPointF(0, 0));
    }
    const char32_t text[] = {code};
    painter.drawText(area, Qt::AlignCenter, QString::fromUcs4(text, 1));
    painter.restore();
}

// A disc of the tint, a little wider than the glyph, with the glyph cut out of it at
// two thirds of its size. Drawn apart first, so the cut leaves the ground below untouched.
void drawInCircle(
    QPainter& painter, const QRectF& box, const QFont& font, char32_t code, const QColor& tint)
{
    // The icon font's round glyphs ("check_circle") fill 20 of its 24 units.
    const double diameter = font.pixelSize() * 20.0 / 24.0;
    // Drawn at the device's resolution, so the cut edges stay sharp when zoomed.
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double scale = std::max(
        {1.0, deviceRatio, std::sqrt(std::abs(painter.deviceTransform().determinant()))});
    const int side = std::max(1, int(std::ceil(diameter * scale)));
    QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    {
        QPainter cut(&disc);
        cut.setRenderHint(QPainter::Antialiasing);
        cut.setRenderHint(QPainter::TextAntialiasing);
        cut.scale(scale, scale);
        const QRectF area(0, 0, diameter, diameter);
        cut.setPen(Qt::NoPen);
        cut.setBrush(tint);
        cut.drawEllipse(area);
        cut.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        QFont inner = font;
        inner.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * 2.0 / 3.0))));
        drawCharacter(cut, area, inner, code, Qt::black, false);
    }
    const QRectF target(
        box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, disc);
    painter.restore();
}

} // namespace

std::optional<char32_t> codePoint(const QString& name)
{
    const auto found = glyphs().table.constFind(name);
    if (found == glyphs().table.constEnd())
        return std::nullopt;
    return found->codePoint;
}

bool fontAvailable()
{
    return !glyphs().family.isEmpty();
}

void draw(
    QPainter& painter, const QRectF& box, const QString& name, double points, const QColor& tint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto found = glyphs().table.constFind(name);
    if (found == glyphs().table.constEnd() || !fontAvailable()) {
        drawPlaceholder(painter, box, points, tint);
        painter.restore();
        return;
    }
    // The font's glyphs fill a square of its pixel size; a symbol of `points` reads as a
    // glyph of that text size, whose icons are a fifth larger than its capitals.
    const int pixels = std::max(1, int(std::lround(points * 1.2)));
    QFont font(glyphs().family);
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    switch (found->shape) {
    case Shape::glyph:
    case Shape::turned:
        drawCharacter(painter, box, font, found->codePoint, tint, found->shape == Shape::turned);
        break;
    case Shape::inCircle:
        drawInCircle(painter, box, font, found->codePoint, tint);
        break;
    case Shape::text: {
        // A character stands a little smaller than an icon of the same size.
        drawCharacter(
            painter, box, MumoFont::system(points, QFont::DemiBold), found->codePoint, tint, false);
        break;
    }
    }
    painter.restore();
}

} // namespace vocapel::SymbolImages
