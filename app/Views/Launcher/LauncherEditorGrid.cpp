#include "Views/Launcher/LauncherEditorGrid.h"

#include "Shell/Launcher/LauncherGeometry.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Launcher/LauncherEditorGridCell.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vocapel {

LauncherEditorGrid::LauncherEditorGrid(LauncherEditorPage& page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("launcherEditorGrid"));
    refresh();
}

QSize LauncherEditorGrid::boxSize(qint64 columns, qint64 rows)
{
    return {int(columns * cellSide + (columns - 1) * spacing + 2 * margin),
        int(rows * cellSide + (rows - 1) * spacing + 2 * margin)};
}

std::pair<qint64, qint64> LauncherEditorGrid::positionOf(const LauncherEditorGridCell* cell) const
{
    const qint64 columns = std::max<qint64>(1, m_page.layout().columns);
    const qint64 index = m_cells.indexOf(cell);
    return {index % columns, index / columns};
}

void LauncherEditorGrid::refresh()
{
    const LauncherLayout& layout = m_page.layout();
    const qint64 columns = layout.columns;
    const qint64 count = columns * layout.rows;
    setFixedSize(boxSize(columns, layout.rows));
    // Cells stay while the grid keeps its size: one may be in the middle of its own drop.
    while (m_cells.size() > count) {
        LauncherEditorGridCell* cell = m_cells.takeLast();
        cell->hide();
        cell->deleteLater();
    }
    while (m_cells.size() < count) {
        auto* cell = new LauncherEditorGridCell(this);
        connect(cell, &LauncherEditorGridCell::selectRequested, this, [this, cell] {
            if (cell->card())
                m_page.selectCard(cell->card()->id);
        });
        connect(cell, &LauncherEditorGridCell::addRequested, this, [this, cell] {
            const auto [col, row] = positionOf(cell);
            m_page.addCard(col, row);
        });
        connect(
            cell, &LauncherEditorGridCell::dropRequested, this,
            [this, cell](const QString& text, bool* taken) {
                const auto [col, row] = positionOf(cell);
                *taken = m_page.moveCard(text, col, row);
            },
            Qt::DirectConnection);
        connect(cell, &LauncherEditorGridCell::draggedCardChanged, this,
            [this](const std::optional<QString>& cardID) { m_page.setDraggedCardID(cardID); });
        cell->show();
        m_cells.append(cell);
    }
    const QList<LauncherCard> visible = layout.visibleCards();
    for (qsizetype index = 0; index < count; ++index) {
        const qint64 col = index % columns;
        const qint64 row = index / columns;
        LauncherEditorGridCell* cell = m_cells.at(index);
        cell->move(
            margin + int(col) * (cellSide + spacing), margin + int(row) * (cellSide + spacing));
        std::optional<LauncherCard> card;
        for (const LauncherCard& each : visible) {
            if (each.col == col && each.row == row) {
                card = each;
                break;
            }
        }
        const bool selected = card && m_page.selectedCardID() == card->id;
        const bool dragging = card && m_page.draggedCardID() == card->id;
        cell->setContent(
            card, LauncherGeometry::key(index).value_or(QString()), selected, dragging);
    }
}

void LauncherEditorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(box, FloatingBarPalette::background.cgColor());
    painter.setPen(QPen(LauncherPalette::panelBorder(), 1));
    painter.drawPath(box);
}

} // namespace vocapel
