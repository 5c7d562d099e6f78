#pragma once

#include "platform/KeyEventBackend.h"

namespace vocapel {

// Stands in where no keystrokes can be posted (no X display, a desktop without a
// synthetic-input facility): nothing is ever posted.
class NullKeyEventBackend final : public KeyEventBackend {
public:
    bool isAvailable() const override { return false; }
    bool postCommandKey(CommandKey) override { return false; }
};

} // namespace vocapel
