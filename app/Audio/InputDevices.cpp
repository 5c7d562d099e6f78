#include "InputDevices.h"

#include "Audio/InputDeviceListing.h"
#include "Audio/InputDeviceSelectionLogic.h"
#include "Foundation/ErrorDescription.h"
#include "Storage/AppLogger.h"

namespace vocapel {

InputDevices::InputDevices(
    std::shared_ptr<InputDeviceListing> listing, std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_listing(std::move(listing))
    , m_logger(std::move(logger))
{
}

void InputDevices::refresh()
{
    if (!listDevices(QStringLiteral("input device enumeration FAILED: ")))
        setInputDevices({});
}

QString InputDevices::effectiveUID(const QString& configured)
{
    // A failed lookup keeps the list the settings page shows and records from the default.
    if (!listDevices(QStringLiteral("input device lookup FAILED; using system default: ")))
        return QString();
    const QString uid = InputDeviceSelectionLogic::effectiveUID(configured, m_inputDevices);
    if (!configured.isEmpty() && uid.isEmpty())
        m_logger->log(QStringLiteral("configured input device unavailable; using system default"));
    return uid;
}

bool InputDevices::listDevices(const QString& failureLine)
{
    QList<AudioInputDevice> devices;
    try {
        devices = m_listing->inputDevices();
    } catch (const std::exception& error) {
        m_logger->log(failureLine + ErrorDescription::of(error));
        return false;
    }
    DeviceNames names = m_knownInputDeviceNames;
    for (const AudioInputDevice& device : devices)
        names.insert(device.uid, device.name);
    setKnownInputDeviceNames(names);
    setInputDevices(devices);
    return true;
}

} // namespace vocapel
