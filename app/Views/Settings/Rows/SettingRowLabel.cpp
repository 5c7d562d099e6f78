#include "Views/Settings/Rows/SettingRowLabel.h"

#include "Views/Kit/Text/FlowRow.h"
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

FlowRow* labelledLine(QWidget& row, const QString& text, QWidget* controls)
{
    auto* line = new FlowRow(&row, 4);
    line->setLineSpacing(6);
    line->addWidget(make(text, &row));
    line->addFillingWidget(controls);
    return line;
}

FlowRow* optionsLine(QWidget& row)
{
    auto* line = new FlowRow(&row, 24);
    line->setContentsMargins(width, 0, 0, 0);
    line->setLineSpacing(6);
    return line;
}

} // namespace vocapel::SettingRowLabel
