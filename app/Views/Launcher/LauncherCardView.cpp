#include "Views/Launcher/LauncherCardView.h"

#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/SymbolImages.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

namespace vocapel {

namespace {

constexpr double padding = 8;
constexpr double iconSide = 40;
constexpr double iconGap = 8;
constexpr double labelInset = 8;
constexpr double noteGap = 4;
constexpr double cornerRadius = 12;
constexpr double hoverScale = 1.03;
constexpr double pressScale = 0.97;
constexpr int hoverMs = 120;

const QString unknownNote = QStringLiteral("（この版では使えません）");

// Lays `text` out in lines of at most `width`, centred, breaking between words where it
// can and anywhere else where it must, so nothing is ever cut. Returns the height.
double layOut(QTextLayout& layout, double width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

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

double LauncherCardView::labelTextHeight() const
{
    const double width = side - 2 * labelInset;
    QTextLayout label(m_card.displayLabel(), MumoFont::scaled(*this, 13));
    double height = layOut(label, width);
    if (m_card.isUnknown()) {
        QTextLayout note(unknownNote, MumoFont::scaled(*this, 12));
        height += noteGap + layOut(note, width);
    }
    return height;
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

    const QColor tint = LauncherPalette::cardColor(m_card).cgColor();
    const QRectF face(0, 0, side, side);
    painter.setBrush(
        (m_hovered ? LauncherPalette::cardFillHover : LauncherPalette::cardFill).cgColor());
    if (m_selected) {
        painter.setPen(QPen(LauncherPalette::white(0.7), 1.5));
    } else if (m_hovered) {
        QColor border = tint;
        border.setAlphaF(0.6f);
        painter.setPen(QPen(border, 1));
    } else {
        painter.setPen(QPen(LauncherPalette::cardBorder(), 1));
    }
    painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);

    // The icon and the label, centred as one column between the paddings.
    const double textWidth = side - 2 * labelInset;
    QTextLayout label(m_card.displayLabel(), MumoFont::scaled(*this, 13));
    const double labelHeight = layOut(label, textWidth);
    std::optional<QTextLayout> note;
    double textHeight = labelHeight;
    if (m_card.isUnknown()) {
        note.emplace(unknownNote, MumoFont::scaled(*this, 12));
        textHeight += noteGap + layOut(*note, textWidth);
    }
    const double shownHeight = std::min(textHeight, labelRoom);
    const double columnHeight = iconSide + iconGap + shownHeight;
    const double top = padding + (side - 2 * padding - columnHeight) / 2;

    const QRectF circle((side - iconSide) / 2, top, iconSide, iconSide);
    QColor circleFill = tint;
    circleFill.setAlphaF(0.22f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleFill);
    painter.drawEllipse(circle);
    const QString symbol = m_completed ? QStringLiteral("checkmark") : m_card.displaySymbol();
    SymbolImages::draw(painter, circle, symbol, 20, tint);

    const QRectF labelArea(0, top + iconSide + iconGap, side, shownHeight);
    painter.save();
    painter.setClipRect(labelArea);
    const QPointF textOrigin(labelInset, labelArea.top() - m_scroll);
    painter.setPen(LauncherPalette::white(1));
    label.draw(&painter, textOrigin);
    if (note) {
        painter.setPen(LauncherPalette::keyText());
        note->draw(&painter, textOrigin + QPointF(0, labelHeight + noteGap));
    }
    painter.restore();

    if (!m_keyText.isEmpty()) {
        const QFont keyFont = MumoFont::scaled(*this, 12);
        const double textWidthOfKey = QFontMetricsF(keyFont).horizontalAdvance(m_keyText);
        const double chipWidth = textWidthOfKey + 2 * 5;
        const QRectF chip(side - 8 - chipWidth, 8, chipWidth, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(LauncherPalette::cardFill.cgColor());
        painter.drawRoundedRect(chip, 4, 4);
        painter.setFont(keyFont);
        painter.setPen(LauncherPalette::keyText());
        painter.drawText(chip, Qt::AlignCenter, m_keyText);
    }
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
