#pragma once

#include <QList>
#include <QString>

namespace vocapel::FnHotkeyGuidance {

// Whether any of the hotkey texts is the fn key; texts that do not parse are skipped.
bool hasFn(const QList<QString>& texts);

} // namespace vocapel::FnHotkeyGuidance
