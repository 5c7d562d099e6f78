#pragma once

#include "Foundation/LocalizedError.h"
#include "Hotkeys/HotkeySharedKey.h"

#include <QList>
#include <QStringList>

namespace vocapel {

// Two hotkey fields name the same key.
class HotkeyAssignmentValidationError final : public LocalizedError {
public:
    enum class Kind { duplicate };

    // `shared`: every key that more than one field names, in field order.
    static HotkeyAssignmentValidationError duplicate(QList<HotkeySharedKey> shared)
    {
        HotkeyAssignmentValidationError error;
        error.m_shared = std::move(shared);
        return error;
    }

    Kind kind() const { return Kind::duplicate; }
    const QList<HotkeySharedKey>& sharedKeys() const { return m_shared; }
    // The rule, then the fields that break it, so the user knows which to change.
    QString description() const override
    {
        QString text = QStringLiteral("同じキーが複数の項目に割り当てられています");
        QStringList named;
        for (const HotkeySharedKey& shared : m_shared)
            named.append(shared.described());
        if (!named.isEmpty())
            text += QStringLiteral("：") + named.join(QStringLiteral("、"));
        return text;
    }

private:
    QList<HotkeySharedKey> m_shared;
};

} // namespace vocapel
