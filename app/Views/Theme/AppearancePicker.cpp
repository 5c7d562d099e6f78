#include "Views/Theme/AppearancePicker.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vocapel {

namespace {

constexpr int pickerWidth = 310;
constexpr double radius = 6;
constexpr int segmentPadding = 16;

} // namespace

int AppearancePicker::titlesWidth() const
{
    const QFontMetrics metrics(font());
    int total = 0;
    for (const QString& title : titles())
        total += metrics.horizontalAdvance(title) + segmentPadding;
    return total;
}

AppearancePicker::AppearancePicker(QWidget* parent)
    : QWidget(parent)
{
    setFont(MumoFont::scaled(*this, 12));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("外観"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const QStringList& AppearancePicker::values()
{
    static const QStringList list{
        QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")};
    return list;
}

const QStringList& AppearancePicker::titles()
{
    static const QStringList list{
        QStringLiteral("システムに合わせる"), QStringLiteral("ライト"), QStringLiteral("ダーク")};
    return list;
}

void AppearancePicker::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleDescription(titles().value(values().indexOf(value)));
    update();
}

QSize AppearancePicker::sizeHint() const
{
    // 310 points, wider where a large text zoom needs it for every title.
    return {std::max(pickerWidth, titlesWidth()), QFontMetrics(font()).height() + 10};
}

QSize AppearancePicker::minimumSizeHint() const
{
    return sizeHint();
}

void AppearancePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

QRect AppearancePicker::segmentRect(int index) const
{
    // Each segment as wide as its title needs, the rest of the width shared out in the same
    // proportion, so that no title is cut.
    const QFontMetrics metrics(font());
    QList<int> needs;
    int total = 0;
    for (const QString& title : titles()) {
        needs.append(metrics.horizontalAdvance(title) + segmentPadding);
        total += needs.last();
    }
    int left = 0;
    for (int before = 0; before < index; ++before)
        left += needs[before];
    const int right = left + needs[index];
    return {width() * left / total, 0, width() * right / total - width() * left / total, height()};
}

void AppearancePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(bounds, radius, radius);
    painter.fillPath(outline, MumoPainting::surfaceColor(*this));
    const int chosen = static_cast<int>(values().indexOf(m_value));
    const QColor tint = Color::mumoAccentText.color(*this);
    if (chosen >= 0) {
        painter.save();
        painter.setClipPath(outline);
        painter.fillRect(segmentRect(chosen), tint);
        painter.restore();
    }
    painter.setPen(QPen(Color::mumoBorder.color(*this), 1));
    painter.drawPath(outline);
    for (int index = 1; index < values().size(); ++index) {
        const double x = segmentRect(index).left() + 0.5;
        painter.drawLine(QPointF(x, 4), QPointF(x, height() - 4));
    }
    for (int index = 0; index < values().size(); ++index) {
        painter.setPen(index == chosen ? QColor(Qt::white) : Color::mumoText.color(*this));
        const QRect area = segmentRect(index).adjusted(4, 0, -4, 0);
        painter.drawText(area, Qt::AlignCenter,
            QFontMetrics(font()).elidedText(titles()[index], Qt::ElideRight, area.width()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(tint, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
}

void AppearancePicker::mousePressEvent(QMouseEvent* event)
{
    for (int index = 0; index < values().size(); ++index) {
        if (segmentRect(index).contains(event->position().toPoint())) {
            emit chosen(values()[index]);
            return;
        }
    }
}

void AppearancePicker::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(values().size());
    const int current = static_cast<int>(values().indexOf(m_value));
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        const int next = current < 0 ? 0 : std::clamp(current + step, 0, count - 1);
        if (next != current)
            emit chosen(values()[next]);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vocapel
