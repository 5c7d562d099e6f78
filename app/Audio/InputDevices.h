#pragma once

#include "State/Published.h"

#include "Audio/AudioInputDevice.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

namespace vocapel {

class AppLogger;
class InputDeviceListing;

// The microphones the system offers, the names of every one seen this run, and the choice of
// the one to record from. Main thread only.
class InputDevices final : public QObject {
    Q_OBJECT

public:
    // Input device unique id to the name last seen.
    using DeviceNames = QMap<QString, QString>;

    InputDevices(std::shared_ptr<InputDeviceListing> listing, std::shared_ptr<AppLogger> logger,
        QObject* parent = nullptr);

    // Lists the devices again; a failed listing publishes none and is logged.
    void refresh();
    // The device to record from for the configured one ("" for the system default), after
    // listing the devices again.
    QString effectiveUID(const QString& configured);

    VOCAPEL_PUBLISHED(QList<AudioInputDevice>, inputDevices, setInputDevices);
    VOCAPEL_PUBLISHED(DeviceNames, knownInputDeviceNames, setKnownInputDeviceNames);

private:
    // Lists the devices and publishes them with their names; false (and `failureLine` with
    // the error logged) when the listing fails, leaving what was published.
    bool listDevices(const QString& failureLine);

    std::shared_ptr<InputDeviceListing> m_listing;
    std::shared_ptr<AppLogger> m_logger;
};

} // namespace vocapel
