#include "AudioDeviceManager.h"

#include "AudioOperationError.h"

#include <QCollator>
#include <QMediaDevices>
#include <algorithm>

namespace vocapel {

QList<AudioInputDevice> AudioDeviceManager::inputDevices()
{
    QList<AudioInputDevice> devices;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (device.maximumChannelCount() == 0)
            continue;
        const QString uid = QString::fromUtf8(device.id());
        devices.append(AudioInputDevice{deviceIDForUID(uid), uid, device.description()});
    }
    return sortedForDisplay(std::move(devices));
}

quint32 AudioDeviceManager::defaultInputDeviceID()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw AudioOperationError(QStringLiteral("デフォルト入力デバイスの取得"), -1);
    return deviceIDForUID(QString::fromUtf8(device.id()));
}

quint32 AudioDeviceManager::deviceIDForUID(const QString& uid)
{
    // FNV-1a over the UTF-8 bytes: unlike qHash it has no per-process seed, so an id
    // means the same device in every run. 0 is kept free as "no device".
    quint32 hash = 2166136261u;
    for (const char byte : uid.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

QAudioDevice AudioDeviceManager::attachedInput(quint32 deviceID)
{
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (deviceIDForUID(QString::fromUtf8(device.id())) == deviceID)
            return device;
    }
    return {};
}

QList<AudioInputDevice> AudioDeviceManager::sortedForDisplay(QList<AudioInputDevice> devices)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(devices.begin(), devices.end(),
        [&collator](const AudioInputDevice& a, const AudioInputDevice& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return devices;
}

} // namespace vocapel
