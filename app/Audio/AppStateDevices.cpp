// The microphone list and the choice of the microphone to record from.

#include "State/AppState.h"

#include "Audio/InputDeviceListing.h"
#include "Audio/InputDeviceSelectionLogic.h"
#include "Foundation/ErrorDescription.h"
#include "Storage/AppLogger.h"

namespace vocapel {

void AppState::refreshInputDevices()
{
    try {
        const QList<AudioInputDevice> devices = m_inputDeviceListing->inputDevices();
        rememberInputDeviceNames(devices);
        setInputDevices(devices);
    } catch (const std::exception& error) {
        setInputDevices({});
        log(QStringLiteral("input device enumeration FAILED: ") + ErrorDescription::of(error));
    }
}

void AppState::rememberInputDeviceNames(const QList<AudioInputDevice>& devices)
{
    QMap<QString, QString> names = m_knownInputDeviceNames;
    for (const AudioInputDevice& device : devices)
        names.insert(device.uid, device.name);
    setKnownInputDeviceNames(names);
}

QString AppState::effectiveInputDeviceUID()
{
    QList<AudioInputDevice> devices;
    try {
        devices = m_inputDeviceListing->inputDevices();
    } catch (const std::exception& error) {
        log(QStringLiteral("input device lookup FAILED; using system default: ")
            + ErrorDescription::of(error));
        return QString();
    }
    rememberInputDeviceNames(devices);
    setInputDevices(devices);
    const QString uid = InputDeviceSelectionLogic::effectiveUID(m_config.inputDevice, devices);
    if (!m_config.inputDevice.isEmpty() && uid.isEmpty())
        log(QStringLiteral("configured input device unavailable; using system default"));
    return uid;
}

} // namespace vocapel
