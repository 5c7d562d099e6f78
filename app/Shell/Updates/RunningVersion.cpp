#include "Shell/Updates/RunningVersion.h"

#include "Shell/ReleaseNotes/ReleaseNotesVersionPolicy.h"

#include <QCoreApplication>

namespace vocapel::ReleaseNotesVersionPolicy {

QString programVersion()
{
    return currentVersion(std::nullopt, newestNoteVersion());
}

QString currentVersionOfApplication()
{
    const QString version = QCoreApplication::applicationVersion();
    return currentVersion(
        version.isEmpty() ? std::nullopt : std::optional<QString>(version), newestNoteVersion());
}

} // namespace vocapel::ReleaseNotesVersionPolicy
