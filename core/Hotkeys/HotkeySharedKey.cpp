#include "Hotkeys/HotkeySharedKey.h"

#include <QStringList>

namespace vocapel {

namespace {

// The fields' names as the settings page shows them, each in 『』, joined by "と".
QString quotedLabels(const QList<HotkeyRegistrationTarget>& targets)
{
    QStringList labels;
    for (const HotkeyRegistrationTarget& target : targets)
        labels.append(QStringLiteral("『") + target.label() + QStringLiteral("』"));
    return labels.join(QStringLiteral("と"));
}

} // namespace

QString HotkeySharedKey::described() const
{
    return quotedLabels(targets) + QStringLiteral("（") + display + QStringLiteral("）");
}

QString HotkeySharedKey::fieldWarning(HotkeyRegistrationTarget target) const
{
    QList<HotkeyRegistrationTarget> others = targets;
    others.removeAll(target);
    return QStringLiteral("⚠ ") + quotedLabels(others)
        + QStringLiteral("と同じキーです。別のキーにしてください");
}

} // namespace vocapel
