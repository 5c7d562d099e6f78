#include "Views/Home/StatCard.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

#include <QVBoxLayout>

namespace vocapel {

StatCard::StatCard(const QString& value, const QString& label, QWidget* parent)
    : MumoCard(parent)
    , m_value(MumoText::make(value, 25, this, nullptr, QFont::Bold))
    , m_label(MumoText::make(label, 12, this, &Color::mumoSub))
{
    setObjectName(QStringLiteral("statCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    contentLayout()->setSpacing(2);
    contentLayout()->addWidget(m_value);
    contentLayout()->addWidget(m_label);
}

} // namespace vocapel
