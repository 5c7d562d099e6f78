#pragma once

#include "Hotkeys/HotkeyManaging.h"
#include "platform/GlobalHotkeyBackend.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

namespace vocapel {

// The program's global hotkeys over the platform's hotkey backend. Each key is registered
// under its target's id; the backend's events come back by that id and the matching
// callback is posted to the main thread's queue, so it never runs while the event is read.
class GlobalHotkeyManager final : public HotkeyManaging {
public:
    // `backend` must outlive the manager; the manager installs its event handler there.
    explicit GlobalHotkeyManager(GlobalHotkeyBackend& backend);
    ~GlobalHotkeyManager() override;
    GlobalHotkeyManager(const GlobalHotkeyManager&) = delete;
    GlobalHotkeyManager& operator=(const GlobalHotkeyManager&) = delete;

    void registerAll(const QList<HotkeyRegistration>& registrations) override;
    // The handler stays installed.
    void unregisterAll() override;

private:
    struct Callbacks {
        std::function<void()> pressed;
        std::function<void()> released;
    };

    void dispatch(GlobalHotkeyBackend::EventKind kind, quint32 id);

    GlobalHotkeyBackend& m_backend;
    QList<GlobalHotkeyBackend::Handle> m_refs;
    QHash<quint32, Callbacks> m_callbacks;
    // Posted callbacks run in its thread's queue and are dropped with the manager.
    QObject m_postContext;
};

} // namespace vocapel
