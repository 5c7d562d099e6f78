#pragma once

#include <QString>
#include <QStringList>

namespace vocapel::CustomKeyIcons {

// The icons offered for key faces, in the picker's order. All but "vocapel" (the
// application's own icon) are system symbol names.
const QStringList& presets();
// The name to draw for a stored icon name ("slash" was renamed "slash.circle").
QString systemName(const QString& stored);

} // namespace vocapel::CustomKeyIcons
