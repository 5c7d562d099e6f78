#include "Views/Launcher/LauncherEditorGridCell.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace vocapel {

namespace {

// The cell's own gesture counts as a drag from this distance on.
constexpr int gestureDistance = 2;

} // namespace

LauncherEditorGridCell::LauncherEditorGridCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("launcherEditorCell"));
    setFixedSize(int(LauncherEditorCardVisual::side), int(LauncherEditorCardVisual::side));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
}

void LauncherEditorGridCell::setContent(const std::optional<LauncherCard>& card,
    const QString& keyText, bool isSelected, bool isDragging)
{
    if (m_card == card && m_keyText == keyText && m_isSelected == isSelected
        && m_isDragging == isDragging)
        return;
    m_card = card;
    m_keyText = keyText;
    m_isSelected = isSelected;
    m_isDragging = isDragging;
    setAccessibleName(card ? card->displayLabel() : QStringLiteral("追加"));
    update();
}

LauncherEditorCardVisual LauncherEditorGridCell::visual() const
{
    LauncherEditorCardVisual visual;
    if (m_card)
        visual.card = *m_card;
    visual.keyText = m_keyText;
    visual.isSelected = m_isSelected;
    visual.isDragging = m_isDragging;
    visual.isDropTargeted = m_isDropTargeted;
    return visual;
}

void LauncherEditorGridCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_card) {
        visual().draw(painter, *this);
        return;
    }
    const QRectF square(0, 0, width(), height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(LauncherPalette::emptyCell());
    painter.drawRoundedRect(square, 12, 12);
    SymbolImages::draw(painter, square, QStringLiteral("plus"),
        13 * MumoEnvironment::fontScale(*this), LauncherPalette::keyText());
    if (m_isDropTargeted) {
        painter.setPen(QPen(LauncherPalette::white(0.7), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }
}

void LauncherEditorGridCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressedAt = event->position().toPoint();
    m_dragStarted = false;
}

void LauncherEditorGridCell::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !m_card || !(event->buttons() & Qt::LeftButton) || m_dragStarted)
        return;
    const int distance = (event->position().toPoint() - *m_pressedAt).manhattanLength();
    if (distance >= gestureDistance)
        emit draggedCardChanged(m_card->id);
    if (distance >= std::max(gestureDistance, QApplication::startDragDistance()))
        startDrag();
}

void LauncherEditorGridCell::startDrag()
{
    m_dragStarted = true;
    m_pressedAt.reset();
    const QString id = m_card->id;
    auto* data = new QMimeData;
    data->setText(id);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The card as it looked before it became a hole.
    LauncherEditorCardVisual picture = visual();
    picture.isDragging = false;
    QPixmap image(size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        picture.draw(painter, *this);
    }
    drag->setPixmap(image);
    drag->setHotSpot(rect().center());
    QPointer<LauncherEditorGridCell> self(this);
    drag->exec(Qt::MoveAction);
    // The drag is over, dropped anywhere or nowhere: the card is no hole any more.
    if (self)
        emit self->draggedCardChanged(std::nullopt);
}

void LauncherEditorGridCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked
        = m_pressedAt && !m_dragStarted && rect().contains(event->position().toPoint());
    const bool gestured = m_pressedAt && m_card
        && (event->position().toPoint() - *m_pressedAt).manhattanLength() >= gestureDistance;
    m_pressedAt.reset();
    if (gestured)
        emit draggedCardChanged(std::nullopt);
    if (!clicked)
        return;
    if (m_card)
        emit selectRequested();
    else
        emit addRequested();
}

void LauncherEditorGridCell::setDropTargeted(bool targeted)
{
    if (m_isDropTargeted == targeted)
        return;
    m_isDropTargeted = targeted;
    update();
}

void LauncherEditorGridCell::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTargeted(true);
}

void LauncherEditorGridCell::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LauncherEditorGridCell::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    setDropTargeted(false);
}

void LauncherEditorGridCell::dropEvent(QDropEvent* event)
{
    setDropTargeted(false);
    // No text, nothing to hand on: refused without asking the page.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    bool taken = false;
    emit dropRequested(event->mimeData()->text(), &taken);
    if (taken) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace vocapel
