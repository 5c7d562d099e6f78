#include "Hotkeys/HotkeyCaptureTap.h"

#include "Hotkeys/Capture/HotkeyCaptureTapTranslator.h"
#include "platform/GlobalHotkeyBackend.h"

namespace vocapel {

HotkeyCaptureTap::HotkeyCaptureTap(GlobalHotkeyBackend& backend)
    : m_backend(backend)
{
}

HotkeyCaptureTap::~HotkeyCaptureTap()
{
    stop();
}

bool HotkeyCaptureTap::start(Handler handler)
{
    stop();
    m_handler = std::move(handler);
    const bool grabbed
        = m_backend.grabKeyboard([this](quint32 type, quint32 keyCode, quint64 flags) {
              const std::optional<HotkeyCaptureTapEvent> event
                  = HotkeyCaptureTapTranslator::translate(type, keyCode, flags);
              // The handler may stop the tap; keep it alive for this call.
              Handler handler = m_handler;
              if (event && handler)
                  handler(*event);
          });
    if (!grabbed)
        m_handler = {};
    return grabbed;
}

void HotkeyCaptureTap::stop()
{
    m_backend.releaseKeyboard();
    m_handler = {};
}

bool HotkeyCaptureTap::isRunning() const
{
    return m_backend.isKeyboardGrabbed();
}

} // namespace vocapel
