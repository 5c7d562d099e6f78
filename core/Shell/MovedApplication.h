#pragma once

#include <QString>
#include <optional>

namespace vocapel::MovedApplication {

// Where a program runs from that the user should move it out of.
enum class Place { translocated, diskImage };

// A path inside a quarantine copy ("/AppTranslocation/") is translocated, whatever its
// volume; a path under "/Volumes/" on a read-only volume is a disk image; anything else
// is fine.
std::optional<Place> place(const QString& executablePath, bool volumeIsReadOnly);

// "translocated launch path=…" or "disk image launch path=…".
QString logLine(Place place, const QString& executablePath);

} // namespace vocapel::MovedApplication
