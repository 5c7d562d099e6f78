#include "Services/CGEventHotkeyCaptureTap.h"

#include "Util/HotkeyCaptureTapTranslator.h"
#include "platform/GlobalHotkeyBackend.h"

namespace vocapel {

CGEventHotkeyCaptureTap::CGEventHotkeyCaptureTap(GlobalHotkeyBackend& backend)
    : m_backend(backend)
{
}

CGEventHotkeyCaptureTap::~CGEventHotkeyCaptureTap()
{
    stop();
}

bool CGEventHotkeyCaptureTap::start(Handler handler)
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

void CGEventHotkeyCaptureTap::stop()
{
    m_backend.releaseKeyboard();
    m_handler = {};
}

bool CGEventHotkeyCaptureTap::isRunning() const
{
    return m_backend.isKeyboardGrabbed();
}

} // namespace vocapel
