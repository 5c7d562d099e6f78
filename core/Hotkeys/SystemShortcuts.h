#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

namespace vocapel {

struct HotkeySpec;

// The desktop's own keyboard shortcuts, which a hotkey of ours must not take.
namespace SystemShortcuts {

// Japanese names of the known shortcut ids, keyed by the id as decimal text.
const QMap<QString, QString>& names();

// The name of the enabled desktop shortcut on the same key as `spec`; none when there
// is none. This desktop keeps no such list, so nothing matches here.
std::optional<QString> match(const HotkeySpec& spec);

// The same over an already read shortcut list: ids as text to entries of the form
// {"enabled": bool, "value": {"parameters": [character, key code, flags]}}. `modifiers`
// are the hotkey modifier bits of HotkeySpec. Oddly shaped entries never match.
std::optional<QString> match(const QVariantMap& entries, quint32 keyCode, quint32 modifiers);

} // namespace SystemShortcuts

} // namespace vocapel
