#include "platform/DesktopFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace vocapel::DesktopFolder {

QString path()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return location.isEmpty() ? QDir::home().filePath(QStringLiteral("Desktop")) : location;
}

} // namespace vocapel::DesktopFolder
