#pragma once

#include "platform/GlobalMouseMonitor.h"

namespace vocapel {

// Stands in where there is no desktop: no press is ever heard.
class NullGlobalMouseMonitor final : public GlobalMouseMonitor {
public:
    std::optional<Handle> addPressHandler(Handler) override { return std::nullopt; }
    void removePressHandler(Handle) override { }
};

} // namespace vocapel
