#include "InputDeviceSelectionLogic.h"

namespace vocapel::InputDeviceSelectionLogic {

namespace {

const AudioInputDevice* firstWithUID(const QString& uid, const QList<AudioInputDevice>& devices)
{
    for (const AudioInputDevice& device : devices) {
        if (device.uid == uid)
            return &device;
    }
    return nullptr;
}

} // namespace

QString effectiveUID(const QString& requestedUID, const QList<AudioInputDevice>& devices)
{
    if (requestedUID.isEmpty() || firstWithUID(requestedUID, devices) == nullptr)
        return QString();
    return requestedUID;
}

quint32 effectiveDeviceID(const QString& requestedUID, InputDeviceListing& provider)
{
    if (!requestedUID.isEmpty()) {
        const QList<AudioInputDevice> devices = provider.inputDevices();
        if (const AudioInputDevice* device = firstWithUID(requestedUID, devices))
            return device->deviceID;
    }
    return provider.defaultInputDeviceID();
}

} // namespace vocapel::InputDeviceSelectionLogic
