#include "Views/Kit/Controls/MumoWarningActionButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>

namespace vocapel {

MumoWarningActionButton::MumoWarningActionButton(
    const QString& title, std::function<void()> action, QWidget* parent)
    : PaddedButton(title, 10, 5, false, parent)
{
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void MumoWarningActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    beginPaint(painter);
    MumoPainting::fillRounded(painter, rect(), Color::mumoSurface.color(*this));
    drawLabel(painter, Color::mumoWarningText.color(*this));
}

} // namespace vocapel
