#pragma once

#include "Settings/ThemeDefinition.h"

#include <QList>
#include <QStringView>

namespace vocapel::ThemeCatalog {

// "paw"
QString defaultID();
// "none": the entry without a background picture.
QString noneID();

// The sixteen themes in display order.
const QList<ThemeDefinition>& all();

// The id itself when a theme has exactly that id (case-sensitive), otherwise "paw".
QString normalized(QStringView id);
// The theme of the normalised id; never fails.
const ThemeDefinition& definition(QStringView id);

} // namespace vocapel::ThemeCatalog
