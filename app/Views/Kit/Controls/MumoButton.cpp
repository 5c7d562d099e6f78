#include "Views/Kit/Controls/MumoButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>

namespace vocapel {

namespace {

constexpr double pressedOpacity = 0.75;
constexpr double labelShadowOpacity = 0.45;

} // namespace

MumoButton::MumoButton(const QString& title, AccentButtonStyle style, QWidget* parent)
    : PaddedButton(title, style.horizontalPadding, style.verticalPadding, true, parent)
    , m_accent(true)
{
    setFont(MumoFont::scaled(*this, 13, QFont::DemiBold));
}

MumoButton::MumoButton(const QString& title, SecondaryButtonStyle style, QWidget* parent)
    : PaddedButton(title, style.horizontalPadding, style.verticalPadding, true, parent)
    , m_accent(false)
{
    setFont(MumoFont::scaled(*this, 13, QFont::DemiBold));
}

void MumoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    beginPaint(painter);
    const QRectF bounds = rect();
    if (m_accent) {
        QColor fill = Color::mumoAccent.color(*this);
        if (isDown())
            fill.setAlphaF(pressedOpacity);
        MumoPainting::fillRounded(painter, bounds, fill);
        QColor shadow = Color::mumoButtonOutline.color(*this);
        shadow.setAlphaF(labelShadowOpacity);
        drawLabel(painter, shadow, QPointF(0, 1));
        drawLabel(painter, Color::mumoOnAccent.color(*this));
        return;
    }
    if (isDown())
        painter.setOpacity(painter.opacity() * pressedOpacity);
    drawHoverSurface(painter);
    drawLabel(painter, Color::mumoAccentText.color(*this));
}

QColor MumoButton::focusRingColor() const
{
    // The accent fill would swallow an accent ring.
    return m_accent ? Color::mumoOnAccent.color(*this) : PaddedButton::focusRingColor();
}

} // namespace vocapel
