#pragma once

#include <QString>
#include <QtGlobal>

namespace vocapel {

// One audio input device as the platform lists it; identified by `uid`.
struct AudioInputDevice {
    quint32 deviceID = 0; // valid only while attached, for this boot
    QString uid; // persistent; what the configuration stores
    QString name;

    const QString& id() const { return uid; }
    bool operator==(const AudioInputDevice&) const = default;
};

} // namespace vocapel
