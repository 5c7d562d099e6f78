#pragma once

#include "Hotkeys/Capture/HotkeyCaptureTapping.h"

namespace vocapel {

class GlobalHotkeyBackend;

// The capture's tap as a grab of the whole keyboard: while it runs no other program sees
// a key. A grab cannot pass an event on, so what the handler does not swallow (modifier
// changes) reaches no one either until the tap stops. Main thread only.
class HotkeyCaptureTap final : public HotkeyCaptureTapping {
public:
    // `backend` must outlive the tap.
    explicit HotkeyCaptureTap(GlobalHotkeyBackend& backend);
    // Releases the keyboard.
    ~HotkeyCaptureTap() override;

    bool start(Handler handler) override;
    void stop() override;
    // Whether the keyboard grab still holds (another user of the connection may end it).
    bool isRunning() const;

private:
    GlobalHotkeyBackend& m_backend;
    Handler m_handler;
};

} // namespace vocapel
