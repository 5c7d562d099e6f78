#include "Views/Home/WarningStripeCard.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vocapel {

WarningStripeCard::WarningStripeCard(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(14 + stripeWidth, 14, 14, 14);
    m_layout->setSpacing(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void WarningStripeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stripe is cut by the same rounded corners as the surface.
    painter.setClipPath(MumoPainting::roundedRect(bounds));
    painter.fillRect(bounds, MumoPainting::surfaceColor(*this));
    painter.fillRect(QRectF(bounds.left(), bounds.top(), stripeWidth, bounds.height()),
        Color::mumoWarning.color(*this));
    painter.setClipping(false);
    MumoPainting::strokeBorder(painter, bounds, *this);
}

} // namespace vocapel
