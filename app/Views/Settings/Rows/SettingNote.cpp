#include "Views/Settings/Rows/SettingNote.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

namespace vocapel {

MumoText* settingNote(const QString& text, QWidget* parent, const QString& name)
{
    MumoText* note = MumoText::make(text, 12, parent, &Color::mumoSub);
    if (!name.isEmpty())
        note->setObjectName(name);
    note->setWrapping(true);
    return note;
}

} // namespace vocapel
