#include "Views/FloatingBar/FittedLineLabel.h"

#include "Foundation/TextSupport.h"

#include <QEvent>
#include <QFontMetricsF>

namespace vocapel {

FittedLineLabel::FittedLineLabel(QWidget* parent)
    : QLabel(parent)
{
}

void FittedLineLabel::setWholeText(const QString& text)
{
    if (text == m_whole && m_fittedWidth == contentsRect().width())
        return;
    m_whole = text;
    refit();
}

QString FittedLineLabel::fitted(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString quoteEnd = QStringLiteral("…」");
    const bool quoted = text.endsWith(quoteEnd);
    const QString ending = quoted ? quoteEnd : QStringLiteral("…");
    const QString kept = quoted ? text.chopped(quoteEnd.size()) : text;
    // The longest run of whole characters (an emoji with its modifiers is one) that fits
    // with the ending.
    const QList<qsizetype> ends = TextSupport::graphemeEnds(kept);
    qsizetype low = 0;
    qsizetype high = ends.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(kept.left(ends[middle - 1]) + ending) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return (low > 0 ? kept.left(ends[low - 1]) : QString()) + ending;
}

void FittedLineLabel::refit()
{
    m_fittedWidth = contentsRect().width();
    const QString shown = fitted(m_whole, QFontMetricsF(font()), m_fittedWidth);
    if (shown == text())
        return;
    setText(shown);
    emit fitChanged();
}

void FittedLineLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedLineLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

void FittedLineLabel::paintEvent(QPaintEvent* event)
{
    // A size set while the bar was hidden may not have been announced yet.
    if (m_fittedWidth != contentsRect().width())
        refit();
    QLabel::paintEvent(event);
}

} // namespace vocapel
