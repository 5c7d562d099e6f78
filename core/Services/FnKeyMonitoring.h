#pragma once

namespace vocapel {

// Watches the fn key and its chords.
class FnKeyMonitoring {
public:
    virtual ~FnKeyMonitoring() = default;
};

} // namespace vocapel
