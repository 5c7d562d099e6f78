#pragma once

#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"

namespace vocapel::test {

// Desktop facilities that do nothing; keystrokes count as available or not as set.
class FakePlatformServices final : public PlatformServices {
public:
    class Keys final : public KeyEventBackend {
    public:
        bool isAvailable() const override { return available; }
        bool postCommandKey(CommandKey) override { return available; }
        bool available = true;
    };

    KeyEventBackend& keyEvents() override { return keys; }

    Keys keys;
};

} // namespace vocapel::test
