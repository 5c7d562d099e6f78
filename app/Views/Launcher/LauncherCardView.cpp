#include "Views/Launcher/LauncherCardView.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace vocapel {

namespace {

constexpr double hoverScale = 1.03;
constexpr double pressScale = 0.97;
constexpr int hoverMs = 120;

} // namespace

LauncherCardView::LauncherCardView(
    const LauncherCard& card, const QString& keyText, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_keyText(keyText)
{
    setObjectName(QStringLiteral("launcherCard"));
    setFixedSize(int(side + 2 * margin), int(side + 2 * margin));
    setAccessibleName(card.displayLabel());
    setMouseTracking(true);
    m_hoverAnimation.setDuration(hoverMs);
    m_hoverAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_hoverScale = v.toDouble();
        update();
    });
}

void LauncherCardView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void LauncherCardView::setCompleted(bool completed)
{
    if (m_completed == completed)
        return;
    m_completed = completed;
    update();
}

void LauncherCardView::setOuterScale(double scale)
{
    if (m_outerScale == scale)
        return;
    m_outerScale = scale;
    update();
}

void LauncherCardView::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    m_hoverAnimation.stop();
    m_hoverAnimation.setStartValue(m_hoverScale);
    m_hoverAnimation.setEndValue(hovered ? hoverScale : 1.0);
    m_hoverAnimation.start();
    update();
}

LauncherCardFace LauncherCardView::face() const
{
    LauncherCardFace face;
    face.card = m_card;
    face.keyText = m_keyText;
    face.hovered = m_hovered;
    face.selected = m_selected;
    face.completed = m_completed;
    face.labelScroll = m_scroll;
    return face;
}

double LauncherCardView::labelTextHeight() const
{
    return face().labelTextHeight(*this);
}

LauncherLabelFit LauncherCardView::labelDrawn() const
{
    return face().labelDrawn(*this);
}

double LauncherCardView::labelOverflow() const
{
    return std::max(0.0, labelTextHeight() - labelRoom);
}

void LauncherCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = m_outerScale * m_hoverScale * (m_pressed ? pressScale : 1.0);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-side / 2, -side / 2);
    face().draw(painter, *this);
}

void LauncherCardView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void LauncherCardView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void LauncherCardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    update();
}

void LauncherCardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    const QRectF card(margin, margin, side, side);
    if (card.contains(event->position()))
        emit triggered();
}

void LauncherCardView::wheelEvent(QWheelEvent* event)
{
    const double overflow = labelOverflow();
    if (overflow <= 0) {
        event->ignore();
        return;
    }
    // A notch (120 eighths of a degree) scrolls about one line of the label.
    const double step = event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * 16
                                                     : event->pixelDelta().y();
    const double next = std::clamp(m_scroll - step, 0.0, overflow);
    if (next != m_scroll) {
        m_scroll = next;
        update();
    }
    event->accept();
}

} // namespace vocapel
