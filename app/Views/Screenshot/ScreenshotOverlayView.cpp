#include "Views/Screenshot/ScreenshotOverlayView.h"

#include "Shell/Screenshot/ScreenshotGeometry.h"
#include "Shell/Screenshot/ScreenshotOverlayLayout.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "platform/ScreenGeometry.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vocapel {

const QString ScreenshotOverlayView::guideText
    = QStringLiteral("ドラッグで範囲を選択 ／ Esc で中止");

ScreenshotOverlayView::ScreenshotOverlayView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void ScreenshotOverlayView::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    update();
}

QPointF ScreenshotOverlayView::clamped(const QPointF& point) const
{
    return {
        std::clamp(point.x(), 0.0, double(width())), std::clamp(point.y(), 0.0, double(height()))};
}

QPointF ScreenshotOverlayView::corner(const QPointF& point) const
{
    return ScreenshotGeometry::selectionCorner(point, QSizeF(size()));
}

// Only the left button selects; the others do nothing on the overlay.
void ScreenshotOverlayView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF start = corner(event->position());
    m_startPoint = start;
    m_selectionRect = QRectF(start, QSizeF(0, 0));
    update();
}

void ScreenshotOverlayView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_startPoint || !(event->buttons() & Qt::LeftButton))
        return;
    m_selectionRect = ScreenshotGeometry::rect(*m_startPoint, corner(event->position()));
    update();
}

void ScreenshotOverlayView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_startPoint) {
        emit canceled();
        return;
    }
    // The selection takes the pixel under a pointer on the last column or row; the popup
    // goes next to the pointer itself.
    const QPointF end = clamped(event->position());
    const QRectF rect = ScreenshotGeometry::rect(*m_startPoint, corner(event->position()));
    m_startPoint.reset();
    m_selectionRect.reset();
    update();
    // Either receiver may end the session, which hides this view's window: call last.
    if (rect.width() >= minimumSide && rect.height() >= minimumSide) {
        emit completed(rect, QPointF(mapToGlobal(end)));
    } else {
        emit canceled();
    }
}

void ScreenshotOverlayView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit canceled();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenshotOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const double height = bounds.height();
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);

    const bool hasSelection
        = m_selectionRect && m_selectionRect->width() > 0 && m_selectionRect->height() > 0;
    QPainterPath shade;
    shade.addRect(bounds);
    if (hasSelection) {
        shade.addRect(*m_selectionRect);
        shade.setFillRule(Qt::OddEvenFill);
    }
    painter.fillPath(shade, FloatingBarPalette::overlayShadeColor);

    // The boxes are placed in y-up coordinates (origin bottom left) and flipped here.
    const QRectF boundsUp(0, 0, bounds.width(), height);
    {
        const QFont& font = MumoFont::screenshotOverlaySubtitleNSFont();
        const QSizeF text = QFontMetricsF(font).size(0, guideText);
        const QRectF box
            = ScreenGeometry::flipped(ScreenshotOverlayLayout::guideBox(boundsUp, text), height);
        QPainterPath path;
        path.addRoundedRect(box, 8, 8);
        painter.fillPath(path, FloatingBarPalette::overlayGuideBackgroundColor);
        painter.setFont(font);
        painter.setPen(FloatingBarPalette::overlayTextColor);
        painter.drawText(QRectF(box.topLeft()
                                 + QPointF(ScreenshotOverlayLayout::guideTextInsetX,
                                     ScreenshotOverlayLayout::guideTextInsetY),
                             text),
            Qt::AlignLeft | Qt::AlignVCenter, guideText);
    }
    if (!hasSelection)
        return;

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FloatingBarPalette::overlayTextColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*m_selectionRect);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont& font = MumoFont::screenshotOverlayCaptionNSFont();
    const QString label = ScreenshotOverlayLayout::sizeLabel(m_selectionRect->size());
    const QSizeF text = QFontMetricsF(font).size(0, label);
    const QRectF box
        = ScreenGeometry::flipped(ScreenshotOverlayLayout::sizeLabelBox(boundsUp,
                                      ScreenGeometry::flipped(*m_selectionRect, height), text),
            height);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    painter.fillPath(path, FloatingBarPalette::overlaySizeBackgroundColor);
    painter.setFont(font);
    painter.setPen(FloatingBarPalette::overlayTextColor);
    painter.drawText(QRectF(box.topLeft()
                             + QPointF(ScreenshotOverlayLayout::sizeTextInsetX,
                                 ScreenshotOverlayLayout::sizeTextInsetY),
                         text),
        Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace vocapel
