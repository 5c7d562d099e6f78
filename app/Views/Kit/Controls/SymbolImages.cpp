#include "Views/Kit/Controls/SymbolImages.h"

#include "Shell/AppResources.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vocapel::SymbolImages {

namespace {

struct Glyphs {
    QHash<QString, char32_t> codePoints;
    QString family;
};

// Lines "name<TAB>Material name<TAB>hex code point"; "#" starts a comment line.
QHash<QString, char32_t> readTable(const QString& path)
{
    QHash<QString, char32_t> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool ok = false;
        const uint code = fields.size() == 3 ? fields[2].toUInt(&ok, 16) : 0;
        if (ok && code > 0)
            table.insert(fields[0], char32_t(code));
    }
    return table;
}

const Glyphs& glyphs()
{
    static const Glyphs loaded = [] {
        Glyphs g;
        if (const auto table = AppResources::file(QStringLiteral("symbols.tsv")))
            g.codePoints = readTable(*table);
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

} // namespace

std::optional<char32_t> codePoint(const QString& name)
{
    const auto found = glyphs().codePoints.constFind(name);
    if (found == glyphs().codePoints.constEnd())
        return std::nullopt;
    return *found;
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
    const std::optional<char32_t> code = codePoint(name);
    if (!code || !fontAvailable()) {
        drawPlaceholder(painter, box, points, tint);
        painter.restore();
        return;
    }
    // The font's glyphs fill a square of its pixel size; a symbol of `points` reads as a
    // glyph of that text size, whose icons are a fifth larger than its capitals.
    QFont font(glyphs().family);
    font.setPixelSize(std::max(1, int(std::lround(points * 1.2))));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(tint);
    const char32_t text[] = {*code};
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(text, 1));
    painter.restore();
}

} // namespace vocapel::SymbolImages
