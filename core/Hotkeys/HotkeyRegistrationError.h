#pragma once

#include "Foundation/LocalizedError.h"
#include "Hotkeys/HotkeyAssignment.h"
#include "Hotkeys/HotkeySaveFailure.h"

#include <QList>

namespace vocapel {

// Hotkeys that cannot be used. The registration first knows only the refused targets;
// `described` adds how each key is shown.
class HotkeyRegistrationError final : public LocalizedError {
public:
    // `failedTargets` become the failures' targets in their order.
    explicit HotkeyRegistrationError(QList<HotkeySaveFailure> failures);
    // Knows only which targets failed, not yet their keys.
    static HotkeyRegistrationError forTargets(QList<HotkeyRegistrationTarget> failedTargets);

    const QList<HotkeyRegistrationTarget>& failedTargets() const { return m_failedTargets; }
    const QList<HotkeySaveFailure>& failures() const { return m_failures; }

    // Unchanged when the failures are known; otherwise one failure per failed target that
    // has an assignment, showing that assignment's key. Targets without one are dropped.
    HotkeyRegistrationError described(const QList<HotkeyAssignment>& assignments) const;

    // The save-error text of the failures; empty when there are none.
    QString description() const override;

    bool operator==(const HotkeyRegistrationError& other) const
    {
        return m_failedTargets == other.m_failedTargets && m_failures == other.m_failures;
    }

private:
    HotkeyRegistrationError() = default;

    QList<HotkeyRegistrationTarget> m_failedTargets;
    QList<HotkeySaveFailure> m_failures;
};

} // namespace vocapel
