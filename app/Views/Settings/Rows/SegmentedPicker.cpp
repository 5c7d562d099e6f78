#include "Views/Settings/Rows/SegmentedPicker.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace vocapel {
namespace {

constexpr double cornerRadius = 5;

// One segment: its title centred, filled with the tint while selected.
class SegmentButton final : public QAbstractButton {
public:
    SegmentButton(const QString& title, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setFont(MumoFont::scaled(*this, 12));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            painter.setOpacity(0.5);
        // Inside the picker's rounded outline, so the end segments keep its corners.
        if (const QWidget* picker = parentWidget()) {
            painter.setClipPath(MumoPainting::roundedRect(
                QRectF(picker->rect()).adjusted(1, 1, -1, -1), cornerRadius - 1)
                                    .translated(-QPointF(pos())));
        }
        if (isChecked()) {
            painter.fillRect(QRectF(rect()), Color::mumoAccentText.color(*this));
            painter.setPen(Color::mumoOnAccent.color(*this));
        } else {
            painter.setPen(Color::mumoText.color(*this));
        }
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    // The owner decides what is selected.
    void nextCheckState() override { }
};

} // namespace

SegmentedPicker::SegmentedPicker(const QList<Segment>& segments, QWidget* parent)
    : QWidget(parent)
    , m_segments(segments)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);
    for (const Segment& segment : segments) {
        auto* button = new SegmentButton(segment.title, this);
        m_buttons.append(button);
        row->addWidget(button);
        const QString value = segment.value;
        connect(button, &QAbstractButton::clicked, this, [this, value] { emit chosen(value); });
    }
}

void SegmentedPicker::setSelectedValue(const QString& value)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(m_segments[i].value == value);
}

QString SegmentedPicker::selectedValue() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked())
            return m_segments[i].value;
    }
    return QString();
}

void SegmentedPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QColor tint = Color::mumoAccentText.color(*this);
    const QPainterPath outline
        = MumoPainting::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    painter.fillPath(outline, MumoPainting::surfaceColor(*this));
    painter.setPen(QPen(tint, 1));
    painter.drawPath(outline);
    // The lines between segments.
    for (int i = 1; i < m_buttons.size(); ++i) {
        const int x = m_buttons[i]->geometry().left() - 1;
        painter.drawLine(QPointF(x + 0.5, 1), QPointF(x + 0.5, height() - 1));
    }
}

} // namespace vocapel
