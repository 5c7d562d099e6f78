#include "Views/Settings/SettingRowLabel.h"

#include "Views/Kit/MumoText.h"

namespace vocapel::SettingRowLabel {

MumoText* make(const QString& text, QWidget* parent)
{
    MumoText* label = MumoText::make(text, 13, parent, nullptr, QFont::DemiBold);
    label->setObjectName(QStringLiteral("settingLabel"));
    label->setFixedWidth(width);
    return label;
}

} // namespace vocapel::SettingRowLabel
