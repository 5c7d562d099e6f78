#include "Views/Settings/Rows/HotkeyRowDivider.h"

#include "Views/Kit/Style/MumoColors.h"

#include <QPainter>

namespace vocapel {

namespace {
constexpr int spaceAround = 10;
} // namespace

HotkeyRowDivider::HotkeyRowDivider(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hotkeyRowDivider"));
    setFixedHeight(spaceAround * 2 + 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HotkeyRowDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, spaceAround, width(), 1), Color::mumoBorder.color(*this));
}

} // namespace vocapel
