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
    try {
        const QList<AudioInputDevice> devices = m_listing->inputDevices();
        rememberNames(devices);
        setInputDevices(devices);
    } catch (const std::exception& error) {
        setInputDevices({});
        m_logger->log(
            QStringLiteral("input device enumeration FAILED: ") + ErrorDescription::of(error));
    }
}

void InputDevices::rememberNames(const QList<AudioInputDevice>& devices)
{
    DeviceNames names = m_knownInputDeviceNames;
    for (const AudioInputDevice& device : devices)
        names.insert(device.uid, device.name);
    setKnownInputDeviceNames(names);
}

QString InputDevices::effectiveUID(const QString& configured)
{
    QList<AudioInputDevice> devices;
    try {
        devices = m_listing->inputDevices();
    } catch (const std::exception& error) {
        m_logger->log(QStringLiteral("input device lookup FAILED; using system default: ")
            + ErrorDescription::of(error));
        return QString();
    }
    rememberNames(devices);
    setInputDevices(devices);
    const QString uid = InputDeviceSelectionLogic::effectiveUID(configured, devices);
    if (!configured.isEmpty() && uid.isEmpty())
        m_logger->log(QStringLiteral("configured input device unavailable; using system default"));
    return uid;
}

} // namespace vocapel
