#include "Views/Launcher/LauncherFormPreviewCard.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QPainter>
#include <QPainterPath>

namespace vocapel {

LauncherFormPreviewCard::LauncherFormPreviewCard(const LauncherCard& card, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
{
    setObjectName(QStringLiteral("launcherPreviewCard"));
    setFixedSize(int(LauncherCardFace::side), int(LauncherCardFace::side));
    setAccessibleName(card.displayLabel());
}

void LauncherFormPreviewCard::setCard(const LauncherCard& card)
{
    if (m_card == card)
        return;
    m_card = card;
    setAccessibleName(card.displayLabel());
    update();
}

LauncherCardFace LauncherFormPreviewCard::face() const
{
    LauncherCardFace face;
    face.card = m_card;
    face.keyText = QStringLiteral("1");
    face.symbolPoints = 20 * MumoEnvironment::fontScale(*this);
    face.labelLines = 2;
    return face;
}

void LauncherFormPreviewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    painter.setClipPath(clip);
    painter.fillRect(rect(), FloatingBarPalette::background.cgColor());
    face().draw(painter, *this);
}

} // namespace vocapel
