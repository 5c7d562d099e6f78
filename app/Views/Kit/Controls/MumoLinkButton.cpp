#include "Views/Kit/Controls/MumoLinkButton.h"

#include "Views/Kit/Style/MumoColors.h"

#include <QDesktopServices>
#include <QPainter>

namespace vocapel {

MumoLinkButton::MumoLinkButton(const QString& title, std::optional<QUrl> destination,
    std::function<void()> action, QWidget* parent)
    : PaddedButton(title, 10, 4, false, parent)
    , m_destination(std::move(destination))
    , m_action(std::move(action))
{
    if (!hasTarget())
        setVisible(false);
    connect(this, &QAbstractButton::clicked, this, &MumoLinkButton::activate);
}

QSize MumoLinkButton::sizeHint() const
{
    return hasTarget() ? PaddedButton::sizeHint() : QSize(0, 0);
}

void MumoLinkButton::activate()
{
    // The destination wins; a URL the desktop cannot open is silently left alone, as a
    // link on a web page is.
    if (m_destination)
        QDesktopServices::openUrl(*m_destination);
    else if (m_action)
        m_action();
}

void MumoLinkButton::paintEvent(QPaintEvent*)
{
    if (!hasTarget())
        return;
    QPainter painter(this);
    beginPaint(painter);
    drawHoverSurface(painter);
    drawLabel(painter, Color::mumoAccentText.color(*this));
}

} // namespace vocapel
