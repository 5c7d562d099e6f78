#pragma once

#include "Audio/AudioInputDevice.h"

#include <QList>

namespace vocapel {

class InputDeviceListing {
public:
    virtual ~InputDeviceListing() = default;
    // Every attached device with at least one input channel, in display order. Throws.
    virtual QList<AudioInputDevice> inputDevices() = 0;
    // The system default input's device id. Throws.
    virtual quint32 defaultInputDeviceID() = 0;
};

} // namespace vocapel
