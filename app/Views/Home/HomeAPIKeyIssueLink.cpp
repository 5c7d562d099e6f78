#include "Views/Home/HomeAPIKeyIssueLink.h"

#include "Providers/Keys/APIKeyLinks.h"
#include "Views/Kit/Style/MumoColors.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>

namespace vocapel {

HomeAPIKeyIssueLink::HomeAPIKeyIssueLink(ModelProvider provider, QWidget* parent)
    : QWidget(parent)
    , m_text(label(provider))
    , m_url(destination(provider))
{
    setObjectName(QStringLiteral("apiKeyIssueLink"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(m_url.toString());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString HomeAPIKeyIssueLink::label(ModelProvider provider)
{
    if (provider == ModelProvider::openai)
        return APIKeyLinks::openAIIssuePageDisplay() + QStringLiteral(" で発行");
    return APIKeyLinks::bannerLabel();
}

QUrl HomeAPIKeyIssueLink::destination(ModelProvider provider)
{
    return provider == ModelProvider::openai ? APIKeyLinks::openAIIssuePageURL()
                                             : APIKeyLinks::issuePageURL();
}

QSize HomeAPIKeyIssueLink::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

void HomeAPIKeyIssueLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_hovered ? 0.7 : 1.0);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(Color::mumoOnAccent.color(*this));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

void HomeAPIKeyIssueLink::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void HomeAPIKeyIssueLink::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void HomeAPIKeyIssueLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(m_url);
}

} // namespace vocapel
