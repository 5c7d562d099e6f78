#include "Views/Settings/Rows/SettingRowLabel.h"

#include "Views/Kit/Text/MumoText.h"

namespace vocapel::SettingRowLabel {

MumoText* make(const QString& text, QWidget* parent)
{
    MumoText* label = MumoText::make(text, 13, parent, nullptr, QFont::DemiBold);
    label->setObjectName(QStringLiteral("settingLabel"));
    label->setFixedWidth(width);
    // A long label at a large text zoom goes on in a second line rather than being cut.
    label->setWrapping(true);
    return label;
}

} // namespace vocapel::SettingRowLabel
