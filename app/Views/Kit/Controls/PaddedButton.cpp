#include "Views/Kit/Controls/PaddedButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace vocapel {

namespace {

// How far a disabled button fades.
constexpr double disabledOpacity = 0.45;

} // namespace

PaddedButton::PaddedButton(const QString& text, double horizontalPadding, double verticalPadding,
    bool wraps, QWidget* parent)
    : QAbstractButton(parent)
    , m_padding(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding)
    , m_wraps(wraps)
{
    setText(text);
    setCursor(Qt::ArrowCursor);
    // A wrapping label's height follows from the width it gets.
    QSizePolicy policy(wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed,
        wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
}

void PaddedButton::setLabelAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

int PaddedButton::textFlags() const
{
    return int(m_alignment) | (m_wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QSizeF PaddedButton::textSize() const
{
    // The bounding box rather than the font's own line height: Japanese text comes from a
    // fallback font whose lines are taller.
    const QFontMetricsF metrics(font());
    const QRectF bounds
        = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), textFlags() & ~Qt::TextWordWrap, text());
    return {bounds.width(), std::max(bounds.height(), metrics.height())};
}

QSize PaddedButton::sizeHint() const
{
    const QSizeF size = textSize().grownBy(m_padding);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize PaddedButton::minimumSizeHint() const
{
    if (!m_wraps)
        return sizeHint();
    // A wrapping label may be squeezed to about six full-width characters: a short label
    // keeps its line while a long neighbour wraps.
    const QFontMetricsF metrics(font());
    const double narrowest = std::min(textSize().width(), metrics.height() * 6);
    // Layouts ask heightForWidth for the height at the width they give.
    return {int(std::ceil(narrowest + m_padding.left() + m_padding.right())), sizeHint().height()};
}

int PaddedButton::heightForWidth(int width) const
{
    const double textWidth = std::max(1.0, width - m_padding.left() - m_padding.right());
    const QFontMetricsF metrics(font());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), textFlags(), text());
    const double textHeight = std::max(bounds.height(), metrics.height());
    return int(std::ceil(textHeight + m_padding.top() + m_padding.bottom()));
}

void PaddedButton::beginPaint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
}

void PaddedButton::drawLabel(QPainter& painter, const QColor& color, QPointF offset) const
{
    painter.save();
    painter.setFont(font());
    painter.setPen(color);
    const QRectF area = QRectF(rect()).marginsRemoved(m_padding).translated(offset);
    painter.drawText(area, textFlags(), text());
    painter.restore();
}

void PaddedButton::drawHoverSurface(QPainter& painter) const
{
    const QRectF bounds = rect();
    const MumoColorToken& fill = m_hovered ? Color::mumoAccentSoft : Color::mumoSurface;
    MumoPainting::fillRounded(painter, bounds, fill.color(*this));
    MumoPainting::strokeBorder(painter, bounds, *this);
}

QColor PaddedButton::focusRingColor() const
{
    return Color::mumoAccent.color(*this);
}

bool PaddedButton::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    // Over what the subclass painted, so that every kit button shows it alike.
    if (event->type() == QEvent::Paint && m_focusRing.isVisible(*this)) {
        QPainter painter(this);
        FocusRing::draw(painter, rect(), focusRingColor(), MumoPainting::cornerRadius);
    }
    return handled;
}

void PaddedButton::focusInEvent(QFocusEvent* event)
{
    m_focusRing.focusIn(event->reason());
    QAbstractButton::focusInEvent(event);
}

void PaddedButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PaddedButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PaddedButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace vocapel
