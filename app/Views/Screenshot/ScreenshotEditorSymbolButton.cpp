#include "Views/Screenshot/ScreenshotEditorSymbolButton.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>
#include <QPen>

namespace vocapel {

namespace {

constexpr double symbolBasePoints = 13;
constexpr double cornerRadius = 4;

// The icon font has no diagonal stroke; the line tool draws its own.
const QString diagonalLine = QStringLiteral("line.diagonal");

void drawDiagonalLine(QPainter& painter, const QRectF& box, double points, const QColor& tint)
{
    const double half = points * 0.42;
    const QPointF centre = box.center();
    painter.setPen(QPen(tint, std::max(1.0, points / 8), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

} // namespace

ScreenshotEditorSymbolButton::ScreenshotEditorSymbolButton(
    const QString& symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    // Read while built: the parent carries the zoom by now.
    , m_points(symbolBasePoints * (parent ? MumoEnvironment::fontScale(*parent) : 1.0))
{
    setFixedSize(side, side);
    setToolTip(title);
    setAccessibleName(title);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ScreenshotEditorSymbolButton::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

QColor ScreenshotEditorSymbolButton::symbolColor() const
{
    if (m_current)
        return Color::mumoAccentText.color(*this);
    return (isEnabled() ? Color::mumoText : Color::mumoSub).color(*this);
}

void ScreenshotEditorSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_current)
        painter.fillPath(
            MumoPainting::roundedRect(box, cornerRadius), Color::mumoAccentSoft.color(*this));
    if (m_symbol == diagonalLine)
        drawDiagonalLine(painter, box, m_points, symbolColor());
    else
        SymbolImages::draw(painter, box, m_symbol, m_points, symbolColor());
}

} // namespace vocapel
