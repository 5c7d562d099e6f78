#pragma once

namespace vocapel {

// Mute of whatever device is the default output at the time of the call. Both throw.
class OutputMuting {
public:
    virtual ~OutputMuting() = default;
    virtual bool isDefaultOutputMuted() = 0;
    virtual void setDefaultOutputMuted(bool muted) = 0;
};

} // namespace vocapel
