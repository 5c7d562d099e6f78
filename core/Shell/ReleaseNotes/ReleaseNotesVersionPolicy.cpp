#include "ReleaseNotesVersionPolicy.h"

#include "ReleaseNotesData.h"

namespace vocapel::ReleaseNotesVersionPolicy {

QString currentVersion(
    const std::optional<QString>& bundleVersion, const std::optional<QString>& fallbackVersion)
{
    if (bundleVersion && !bundleVersion->isEmpty())
        return *bundleVersion;
    if (fallbackVersion)
        return *fallbackVersion;
    return QStringLiteral("-");
}

std::optional<QString> newestNoteVersion()
{
    const QList<ReleaseNote>& notes = ReleaseNotesData::all();
    if (notes.isEmpty())
        return std::nullopt;
    return notes.first().version;
}

} // namespace vocapel::ReleaseNotesVersionPolicy
