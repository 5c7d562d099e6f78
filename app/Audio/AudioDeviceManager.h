#pragma once

#include "Audio/InputDeviceListing.h"

#include <QAudioDevice>

namespace vocapel {

// The microphones the sound server offers (through Qt Multimedia; on PulseAudio its
// sources, without the monitors of outputs). Holds no state: every call asks afresh.
class AudioDeviceManager : public InputDeviceListing {
public:
    AudioDeviceManager() = default;

    // Devices with at least one input channel, sorted by name for display. (Qt answers
    // from the sound server's last report, so the listing itself cannot fail.)
    QList<AudioInputDevice> inputDevices() override;
    // Throws AudioOperationError("デフォルト入力デバイスの取得", -1) when the sound
    // server names no default input.
    quint32 defaultInputDeviceID() override;

    // The 32-bit id of a device: a hash of its uid that stays the same across runs.
    static quint32 deviceIDForUID(const QString& uid);
    // The attached input device with that id, or a null device.
    static QAudioDevice attachedInput(quint32 deviceID);
    // Case-insensitive, locale-aware order by name; devices with equal names keep the
    // order they came in.
    static QList<AudioInputDevice> sortedForDisplay(QList<AudioInputDevice> devices);
};

} // namespace vocapel
