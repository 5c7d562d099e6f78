#pragma once

#include "Audio/AudioInputDevice.h"
#include "Audio/InputDeviceListing.h"

#include <QList>
#include <QString>

// Which input device a configured unique id stands for. Ids are compared as exact text
// (no case folding, no trimming); the first match in list order wins. The empty id means
// the system default input.
namespace vocapel::InputDeviceSelectionLogic {

// The requested id when it is non-empty and some listed device has it, otherwise "".
QString effectiveUID(const QString& requestedUID, const QList<AudioInputDevice>& devices);

// The device id of the first listed device with the requested id; the provider's default
// input when the id is empty (the list is then not fetched) or nothing matches. Whatever
// the provider throws is thrown on unchanged.
quint32 effectiveDeviceID(const QString& requestedUID, InputDeviceListing& provider);

} // namespace vocapel::InputDeviceSelectionLogic
