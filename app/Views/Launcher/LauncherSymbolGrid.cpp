#include "Views/Launcher/LauncherSymbolGrid.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace vocapel {

LauncherSymbolGrid::LauncherSymbolGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("symbolGrid"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void LauncherSymbolGrid::setSymbols(const QStringList& symbols)
{
    if (m_symbols == symbols)
        return;
    m_symbols = symbols;
    setFixedSize(sizeHint());
    update();
}

void LauncherSymbolGrid::setCurrent(const QString& symbol)
{
    if (m_current == symbol)
        return;
    m_current = symbol;
    update();
}

QSize LauncherSymbolGrid::sizeHint() const
{
    const qsizetype rows = (m_symbols.size() + columns - 1) / columns;
    const int width = columns * cellSide + (columns - 1) * spacing;
    return {width, rows == 0 ? 0 : int(rows * cellSide + (rows - 1) * spacing)};
}

QRect LauncherSymbolGrid::cellRect(qsizetype index) const
{
    const int column = int(index % columns);
    const int row = int(index / columns);
    return {column * (cellSide + spacing), row * (cellSide + spacing), cellSide, cellSide};
}

qsizetype LauncherSymbolGrid::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / (cellSide + spacing);
    const int row = point.y() / (cellSide + spacing);
    if (column >= columns)
        return -1;
    const qsizetype index = qsizetype(row) * columns + column;
    if (index >= m_symbols.size() || !cellRect(index).contains(point))
        return -1;
    return index;
}

bool LauncherSymbolGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const qsizetype index = indexAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), m_symbols.at(index), this, cellRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void LauncherSymbolGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface = Color::mumoSurface.color(*this);
    const QColor border = Color::mumoBorder.color(*this);
    const QColor accent = Color::mumoAccentText.color(*this);
    const QColor ink = MumoEnvironment::foreground(*this).color(*this);
    const double points = 13 * MumoEnvironment::fontScale(*this);
    const QRect dirty = event->rect();
    for (qsizetype index = 0; index < m_symbols.size(); ++index) {
        const QRect cell = cellRect(index);
        if (!cell.intersects(dirty))
            continue;
        const bool current = m_symbols.at(index) == m_current;
        const double line = current ? 1.5 : 1.0;
        const QRectF frame = QRectF(cell).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.setPen(QPen(current ? accent : border, line));
        painter.setBrush(surface);
        painter.drawRoundedRect(frame, 4, 4);
        SymbolImages::draw(painter, QRectF(cell), m_symbols.at(index), points, ink);
    }
}

void LauncherSymbolGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype index = indexAt(event->position().toPoint());
    if (index >= 0)
        emit symbolChosen(m_symbols.at(index));
}

} // namespace vocapel
