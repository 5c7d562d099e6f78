#pragma once

#include "Audio/AudioInputDevice.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vocapel::RecordingCardPolicy {

// The microphone menu's last entry: for a chosen device that is not connected now, its
// name as last seen this run, else its id, followed by " (未接続)". None for the system
// default and for a connected device.
std::optional<QString> disconnectedInputDeviceTitle(const QString& chosenUID,
    const QList<AudioInputDevice>& devices, const QMap<QString, QString>& knownNames);

// The note under the retention menu, naming the folder the recordings are kept in, with
// the home folder written "~".
QString retentionNote(const QString& recordingsDirectory, const QString& homeDirectory);

} // namespace vocapel::RecordingCardPolicy
