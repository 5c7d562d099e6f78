#pragma once

#include <QString>
#include <optional>

namespace vocapel::ReleaseNotesVersionPolicy {

// The running version: the bundle's version when it is there and not empty, else the
// fallback as it is (even empty), else "-".
QString currentVersion(
    const std::optional<QString>& bundleVersion, const std::optional<QString>& fallbackVersion);

// The newest release note's version; none when the table is empty.
std::optional<QString> newestNoteVersion();

} // namespace vocapel::ReleaseNotesVersionPolicy
