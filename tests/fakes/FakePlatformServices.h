#pragma once

#include "fakes/FakeGlobalHotkeyBackend.h"
#include "fakes/FakeGlobalMouseMonitor.h"
#include "platform/KeyEventBackend.h"
#include "platform/OutputMuteBackend.h"
#include "platform/PlatformServices.h"
#include "platform/WindowCloseRequests.h"
#include "platform/WindowFocusBackend.h"

#include <QList>

namespace vocapel::test {

// Desktop facilities that do nothing; keystrokes count as available or not as set, and
// global hotkeys register in memory.
class FakePlatformServices final : public PlatformServices {
public:
    class Keys final : public KeyEventBackend {
    public:
        bool isAvailable() const override { return available; }
        bool postCommandKey(CommandKey) override { return available; }
        bool available = true;
    };

    // A default output whose mute is a flag.
    class Mute final : public OutputMuteBackend {
    public:
        OutputMuteResult readMute() override { return {OutputMuteResult::Failure::none, 0, muted}; }
        OutputMuteResult writeMute(bool value) override
        {
            muted = value;
            return {OutputMuteResult::Failure::none, 0, muted};
        }
        bool muted = false;
    };

    // A window in front that tests set, and the activations asked for in order.
    class Focus final : public WindowFocusBackend {
    public:
        std::optional<WindowId> frontmostForeignWindow() override { return frontmost; }
        bool activate(WindowId window) override
        {
            activated.append(window);
            return true;
        }
        void showOnAllDesktops(WindowId window) override { sticky.append(window); }
        std::optional<WindowId> frontmost;
        QList<WindowId> activated;
        QList<WindowId> sticky;
    };

    // Close requests that tests send by hand.
    class CloseRequests final : public WindowCloseRequests {
    public:
        void setHandler(Handler value) override { handler = std::move(value); }
        Handler handler;
    };

    KeyEventBackend& keyEvents() override { return keys; }
    OutputMuteBackend& outputMute() override { return mute; }
    GlobalHotkeyBackend& globalHotkeys() override { return hotkeys; }
    WindowFocusBackend& windowFocus() override { return focus; }
    WindowCloseRequests& windowCloseRequests() override { return closeRequests; }
    GlobalMouseMonitor& globalMouse() override { return mouse; }

    Keys keys;
    Mute mute;
    FakeGlobalHotkeyBackend hotkeys;
    Focus focus;
    CloseRequests closeRequests;
    FakeGlobalMouseMonitor mouse;
};

} // namespace vocapel::test
