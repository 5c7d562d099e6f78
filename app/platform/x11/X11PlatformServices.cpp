#include "platform/PlatformServices.h"

#include "platform/null/NullGlobalHotkeyBackend.h"
#include "platform/null/NullGlobalMouseMonitor.h"
#include "platform/null/NullKeyEventBackend.h"
#include "platform/null/NullWindowCloseRequests.h"
#include "platform/null/NullWindowFocusBackend.h"
#include "platform/pulse/PulseDefaultSinkMute.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotkeyBackend.h"
#include "platform/x11/X11GlobalMouseMonitor.h"
#include "platform/x11/X11KeyEventBackend.h"
#include "platform/x11/X11WindowCloseRequests.h"
#include "platform/x11/X11WindowFocusBackend.h"

namespace vocapel {

namespace {

class X11PlatformServices final : public PlatformServices {
public:
    explicit X11PlatformServices(std::function<void(const QString&)> log)
        : m_connection(X11Connection::open())
    {
        if (m_connection) {
            m_keyEvents = std::make_unique<X11KeyEventBackend>(*m_connection, std::move(log));
            m_globalHotkeys = std::make_unique<X11GlobalHotkeyBackend>(*m_connection);
            m_windowFocus = std::make_unique<X11WindowFocusBackend>(*m_connection);
            m_closeRequests = std::make_unique<X11WindowCloseRequests>(*m_connection);
            m_globalMouse = std::make_unique<X11GlobalMouseMonitor>();
        } else {
            m_keyEvents = std::make_unique<NullKeyEventBackend>();
            m_globalHotkeys = std::make_unique<NullGlobalHotkeyBackend>();
            m_windowFocus = std::make_unique<NullWindowFocusBackend>();
            m_closeRequests = std::make_unique<NullWindowCloseRequests>();
            m_globalMouse = std::make_unique<NullGlobalMouseMonitor>();
        }
    }

    KeyEventBackend& keyEvents() override { return *m_keyEvents; }
    OutputMuteBackend& outputMute() override { return m_outputMute; }
    GlobalHotkeyBackend& globalHotkeys() override { return *m_globalHotkeys; }
    WindowFocusBackend& windowFocus() override { return *m_windowFocus; }
    WindowCloseRequests& windowCloseRequests() override { return *m_closeRequests; }
    GlobalMouseMonitor& globalMouse() override { return *m_globalMouse; }

private:
    // Declared first so that it outlives every backend using it.
    std::unique_ptr<X11Connection> m_connection;
    std::unique_ptr<KeyEventBackend> m_keyEvents;
    PulseOutputMuteBackend m_outputMute;
    std::unique_ptr<GlobalHotkeyBackend> m_globalHotkeys;
    std::unique_ptr<WindowFocusBackend> m_windowFocus;
    std::unique_ptr<WindowCloseRequests> m_closeRequests;
    std::unique_ptr<GlobalMouseMonitor> m_globalMouse;
};

} // namespace

std::unique_ptr<PlatformServices> createPlatformServices(std::function<void(const QString&)> log)
{
    return std::make_unique<X11PlatformServices>(std::move(log));
}

} // namespace vocapel
