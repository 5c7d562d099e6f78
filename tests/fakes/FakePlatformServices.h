#pragma once

#include "fakes/FakeGlobalHotkeyBackend.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"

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

    KeyEventBackend& keyEvents() override { return keys; }
    GlobalHotkeyBackend& globalHotkeys() override { return hotkeys; }

    Keys keys;
    FakeGlobalHotkeyBackend hotkeys;
};

} // namespace vocapel::test
