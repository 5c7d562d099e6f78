#include "Views/Launcher/LauncherGridSymbol.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QPainter>
#include <cmath>

namespace vocapel {

namespace {

constexpr int frameSide = 18;
constexpr int columns = 3;
constexpr int rows = 2;

} // namespace

LauncherGridSymbol::LauncherGridSymbol(const QFont& font, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(font);
    const QSizeF symbol = symbolSize();
    setFixedSize(std::max(frameSide, int(std::ceil(symbol.width()))),
        std::max(frameSide, int(std::ceil(symbol.height()))));
}

QSizeF LauncherGridSymbol::symbolSize() const
{
    // As wide as a capital letter is tall and a little more: the grid reads as a glyph
    // of the font it stands beside.
    const double em = MumoFont::pixelSize(font());
    return {em * 1.2, em * 0.8};
}

void LauncherGridSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::mumoAccentText.color(*this));
    const QSizeF symbol = symbolSize();
    const QPointF origin((width() - symbol.width()) / 2.0, (height() - symbol.height()) / 2.0);
    const double gap = symbol.height() * 0.14;
    const double cellWidth = (symbol.width() - gap * (columns - 1)) / columns;
    const double cellHeight = (symbol.height() - gap * (rows - 1)) / rows;
    const double radius = std::min(cellWidth, cellHeight) * 0.22;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF cell(origin.x() + column * (cellWidth + gap),
                origin.y() + row * (cellHeight + gap), cellWidth, cellHeight);
            painter.drawRoundedRect(cell, radius, radius);
        }
    }
}

} // namespace vocapel
