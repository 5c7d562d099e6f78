#include "Views/Kit/Panels/MumoWarningBanner.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int spaceAbove = 10;
constexpr int padding = 12;

} // namespace

MumoWarningBanner::MumoWarningBanner(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(padding, spaceAbove + padding, padding, padding);
    m_layout->setSpacing(7);
    setFont(MumoFont::scaled(*this, 12, QFont::DemiBold));
    MumoEnvironment::setForeground(*this, Color::mumoOnAccent);
}

QRect MumoWarningBanner::boxRect() const
{
    return rect().adjusted(0, spaceAbove, 0, 0);
}

void MumoWarningBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    MumoPainting::fillRounded(painter, boxRect(), Color::mumoWarning.color(*this));
}

} // namespace vocapel
