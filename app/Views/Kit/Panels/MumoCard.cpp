#include "Views/Kit/Panels/MumoCard.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vocapel {

MumoCard::MumoCard(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(14, 14, 14, 14);
    m_layout->setSpacing(0);
}

void MumoCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    MumoPainting::fillRounded(painter, bounds, MumoPainting::surfaceColor(*this));
    MumoPainting::strokeBorder(painter, bounds, *this);
}

MumoCard* mumoSection(const QString& title, QWidget* content, QWidget* parent)
{
    auto* card = new MumoCard(parent);
    auto* heading = new MumoText(title, card);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    heading->setFont(MumoFont::scaled(*heading, 18, QFont::Bold));
    heading->setColorToken(&Color::mumoText);
    heading->setWrapping(true);
    card->contentLayout()->addWidget(heading);
    card->contentLayout()->addSpacing(12);
    if (content)
        card->contentLayout()->addWidget(content);
    return card;
}

} // namespace vocapel
