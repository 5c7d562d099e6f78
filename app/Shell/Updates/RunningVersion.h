#pragma once

#include <QString>

namespace vocapel::ReleaseNotesVersionPolicy {

// The version this program runs as: the application's version (an empty one counts as
// none), else the newest release note's. What the update check, the update page and the
// running marker name.
QString currentVersionOfApplication();

} // namespace vocapel::ReleaseNotesVersionPolicy
