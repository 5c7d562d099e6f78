#include "HotkeyRegistrationError.h"

#include "Hotkeys/HotkeySaveErrorMessage.h"

namespace vocapel {

HotkeyRegistrationError::HotkeyRegistrationError(QList<HotkeySaveFailure> failures)
    : m_failures(std::move(failures))
{
    for (const HotkeySaveFailure& failure : m_failures)
        m_failedTargets.append(failure.target);
}

HotkeyRegistrationError HotkeyRegistrationError::forTargets(
    QList<HotkeyRegistrationTarget> failedTargets)
{
    HotkeyRegistrationError error;
    error.m_failedTargets = std::move(failedTargets);
    return error;
}

HotkeyRegistrationError HotkeyRegistrationError::described(
    const QList<HotkeyAssignment>& assignments) const
{
    if (!m_failures.isEmpty())
        return *this;
    QList<HotkeySaveFailure> failures;
    for (const HotkeyRegistrationTarget& target : m_failedTargets) {
        for (const HotkeyAssignment& assignment : assignments) {
            if (assignment.target == target) {
                failures.append({target, assignment.spec.displayName(), std::nullopt});
                break;
            }
        }
    }
    return HotkeyRegistrationError(std::move(failures));
}

QString HotkeyRegistrationError::description() const
{
    return HotkeySaveErrorMessage::text(m_failures);
}

} // namespace vocapel
