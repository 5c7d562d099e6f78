#include "Views/Screenshot/ScreenshotEditorTextLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace vocapel {

ScreenshotEditorTextLabel::ScreenshotEditorTextLabel(const MumoColorToken& token, QWidget* parent)
    : QWidget(parent)
    , m_token(token)
{
}

void ScreenshotEditorTextLabel::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize ScreenshotEditorTextLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

void ScreenshotEditorTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_token.color(*this));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

} // namespace vocapel
