#include "Hotkeys/GlobalHotkeyManager.h"

#include "Hotkeys/HotkeyRegistrationError.h"

#include <QMetaObject>

namespace vocapel {

GlobalHotkeyManager::GlobalHotkeyManager(GlobalHotkeyBackend& backend)
    : m_backend(backend)
{
    m_backend.setHandler(
        [this](GlobalHotkeyBackend::EventKind kind, quint32 id) { dispatch(kind, id); });
}

GlobalHotkeyManager::~GlobalHotkeyManager()
{
    unregisterAll();
    m_backend.setHandler({});
}

void GlobalHotkeyManager::registerAll(const QList<HotkeyRegistration>& registrations)
{
    unregisterAll();
    for (const HotkeyRegistration& registration : registrations) {
        m_callbacks.insert(registration.assignment.target.carbonID(),
            {registration.pressed, registration.released});
    }

    QList<HotkeyRegistrationTarget> failed;
    for (const HotkeyRegistration& registration : registrations) {
        const HotkeyAssignment& assignment = registration.assignment;
        auto ref = m_backend.registerHotkey(
            assignment.spec.keyCode, assignment.spec.modifiers, assignment.target.carbonID());
        if (ref)
            m_refs.append(*ref);
        else
            failed.append(assignment.target);
    }
    if (failed.isEmpty())
        return;

    // All or nothing: the keys that did register are released again.
    unregisterAll();
    QList<HotkeyAssignment> assignments;
    for (const HotkeyRegistration& registration : registrations)
        assignments.append(registration.assignment);
    throw HotkeyRegistrationError::forTargets(failed).described(assignments);
}

void GlobalHotkeyManager::unregisterAll()
{
    for (GlobalHotkeyBackend::Handle ref : std::as_const(m_refs))
        m_backend.unregisterHotkey(ref);
    m_refs.clear();
    m_callbacks.clear();
}

void GlobalHotkeyManager::dispatch(GlobalHotkeyBackend::EventKind kind, quint32 id)
{
    auto found = m_callbacks.constFind(id);
    if (found == m_callbacks.constEnd())
        return;
    auto callback
        = kind == GlobalHotkeyBackend::EventKind::released ? found->released : found->pressed;
    if (callback)
        QMetaObject::invokeMethod(&m_postContext, std::move(callback), Qt::QueuedConnection);
}

} // namespace vocapel
