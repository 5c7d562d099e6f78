#pragma once

#include "Hotkeys/SystemShortcutMatching.h"

#include <QMap>

namespace vocapel::test {

// The desktop's shortcuts as a table: normalized hotkey text → the shortcut's name.
class FakeSystemShortcuts final : public SystemShortcutMatching {
public:
    std::optional<QString> match(const HotkeySpec& spec) const override
    {
        const auto found = shortcuts.constFind(spec.normalized);
        if (found == shortcuts.constEnd())
            return std::nullopt;
        return *found;
    }

    QMap<QString, QString> shortcuts;
};

} // namespace vocapel::test
