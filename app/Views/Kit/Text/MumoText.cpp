#include "Views/Kit/Text/MumoText.h"

#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/DrawnTextAccessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace vocapel {

MumoText::MumoText(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    DrawnTextAccessibility::ensureInstalled();
}

MumoText* MumoText::make(const QString& text, double points, QWidget* parent,
    const MumoColorToken* color, QFont::Weight weight)
{
    auto* label = new MumoText(text, parent);
    label->setFont(MumoFont::scaled(*label, points, weight));
    label->setColorToken(color);
    return label;
}

void MumoText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    // The text is the accessible name: screen readers read the new one.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void MumoText::setColorToken(const MumoColorToken* token)
{
    m_token = token;
    update();
}

void MumoText::setMinimumScaleFactor(double factor)
{
    m_minimumScaleFactor = factor;
    updateGeometry();
    update();
}

void MumoText::setWrapping(bool wrapping)
{
    if (wrapping == m_wrapping)
        return;
    m_wrapping = wrapping;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(wrapping);
    setSizePolicy(wrapping ? policy : QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    updateGeometry();
    update();
}

int MumoText::wrapFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

QSizeF MumoText::extent(const QFont& font) const
{
    // The bounding box rather than the font's own line height: Japanese text comes from a
    // fallback font whose lines are taller.
    const QFontMetricsF metrics(font);
    const QRectF bounds
        = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, m_text);
    const qsizetype lines = m_text.count(QLatin1Char('\n')) + 1;
    return {bounds.width(), std::max(bounds.height(), metrics.height() * lines)};
}

QSizeF MumoText::naturalSize() const
{
    return extent(font());
}

QSize MumoText::sizeHint() const
{
    const QSizeF size = naturalSize();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize MumoText::minimumSizeHint() const
{
    const QSize natural = sizeHint();
    if (m_wrapping)
        return {std::min(natural.width(), QFontMetrics(font()).averageCharWidth() * 2),
            natural.height()};
    // A shrinking line may be squeezed to nothing; it is cut with "…" then.
    if (m_minimumScaleFactor < 1.0)
        return {0, natural.height()};
    return natural;
}

int MumoText::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), wrapFlags(), m_text);
    return int(std::ceil(std::max(bounds.height(), metrics.height())));
}

QFont MumoText::drawnFont() const
{
    QFont drawn = font();
    if (m_wrapping || m_minimumScaleFactor >= 1.0)
        return drawn;
    const double natural = naturalSize().width();
    if (natural <= width() || natural <= 0)
        return drawn;
    const double size = drawn.pointSizeF();
    double factor = std::max(m_minimumScaleFactor, width() / natural);
    drawn.setPointSizeF(size * factor);
    // Glyphs round to whole pixels at the smaller size and may come out a little wider than
    // the factor says: smaller still until every line fits, down to the minimum scale.
    const auto widest = [this](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        double widest = 0;
        for (const QString& line : m_text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    };
    for (double now = widest(drawn); factor > m_minimumScaleFactor && now > width();
         now = widest(drawn)) {
        factor = std::max(m_minimumScaleFactor, std::min(factor - 0.01, factor * width() / now));
        drawn.setPointSizeF(size * factor);
    }
    return drawn;
}

QStringList MumoText::drawnLines() const
{
    return m_wrapping ? m_text.split(QLatin1Char('\n')) : linesIn(drawnFont());
}

QStringList MumoText::linesIn(const QFont& drawn) const
{
    QStringList lines = m_text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(drawn);
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width());
    return lines;
}

QColor MumoText::drawnColor() const
{
    const MumoColorToken& token = m_token ? *m_token : MumoEnvironment::foreground(*this);
    return token.color(*this);
}

void MumoText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(drawnColor());
    if (m_wrapping) {
        painter.setFont(font());
        painter.drawText(rect(), wrapFlags(), m_text);
        return;
    }
    const QFont drawn = drawnFont();
    painter.setFont(drawn);
    const QStringList lines = linesIn(drawn);
    const double lineHeight = extent(drawn).height() / lines.size();
    // Lines sit centred in the height the widget was given.
    double y = (height() - lineHeight * lines.size()) / 2.0;
    for (const QString& line : lines) {
        painter.drawText(QRectF(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

void MumoText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace vocapel
