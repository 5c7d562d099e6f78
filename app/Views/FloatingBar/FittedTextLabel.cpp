#include "Views/FloatingBar/FittedTextLabel.h"

#include "Foundation/TextSupport.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace vocapel {

FittedTextLabel::FittedTextLabel(QWidget* parent)
    : QLabel(parent)
{
}

void FittedTextLabel::setWholeText(const QString& text)
{
    if (text == m_whole)
        return;
    m_whole = text;
    setText(text);
    refit();
    update();
}

void FittedTextLabel::setFit(const BarTextFit::Fitted& fit, std::optional<int> height)
{
    m_fit = fit;
    setFont(fit.font);
    setFixedHeight(height.value_or(int(std::ceil(fit.height))));
    refit();
    update();
}

QString FittedTextLabel::fitted(const QString& text, const QFontMetricsF& metrics, qreal width)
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

void FittedTextLabel::refit()
{
    m_fittedSize = size();
    const QFontMetricsF metrics(m_fit.font);
    QStringList drawn;
    bool cut = false;
    if (!m_fit.wraps) {
        drawn.append(fitted(m_whole, metrics, width()));
        cut = drawn.first() != m_whole;
    } else {
        QTextLayout layout;
        BarTextFit::layOut(layout, m_whole, m_fit.font, width(), true);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // The first line always shows; a later one only when it lies wholly inside. Where
            // one does not, the line above it ends the text with "…".
            if (i > 0 && line.y() + line.height() > height() + 0.5) {
                drawn.last()
                    = fitted(m_whole.mid(layout.lineAt(i - 1).textStart()), metrics, width());
                cut = true;
                break;
            }
            drawn.append(m_whole.mid(line.textStart(), line.textLength()));
        }
    }
    m_drawn = drawn;
    if (cut != m_cut) {
        m_cut = cut;
        emit fitChanged();
    }
}

void FittedTextLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedTextLabel::paintEvent(QPaintEvent*)
{
    // A size set while the bar was hidden may not have been announced yet.
    if (m_fittedSize != size())
        refit();
    if (m_drawn.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout;
    BarTextFit::layOut(layout, m_whole, m_fit.font, width(), m_fit.wraps);
    const qsizetype whole = m_cut ? m_drawn.size() - 1 : m_drawn.size();
    for (qsizetype i = 0; i < whole && i < layout.lineCount(); ++i)
        layout.lineAt(int(i)).draw(&painter, QPointF(0, 0));
    if (!m_cut)
        return;
    // The cut line on its own, where the layout's line of that text was.
    const int at = int(m_drawn.size() - 1);
    QTextLayout cutLine;
    BarTextFit::layOut(cutLine, m_drawn.last(), m_fit.font, width(), false);
    cutLine.draw(&painter, QPointF(0, at < layout.lineCount() ? layout.lineAt(at).y() : 0.0));
}

} // namespace vocapel
