#include "MovedApplication.h"

namespace vocapel::MovedApplication {

std::optional<Place> place(const QString& executablePath, bool volumeIsReadOnly)
{
    if (executablePath.contains(QStringLiteral("/AppTranslocation/")))
        return Place::translocated;
    if (executablePath.startsWith(QStringLiteral("/Volumes/")) && volumeIsReadOnly)
        return Place::diskImage;
    return std::nullopt;
}

QString logLine(Place place, const QString& executablePath)
{
    const QString what = place == Place::translocated ? QStringLiteral("translocated")
                                                      : QStringLiteral("disk image");
    return what + QStringLiteral(" launch path=") + executablePath;
}

} // namespace vocapel::MovedApplication
