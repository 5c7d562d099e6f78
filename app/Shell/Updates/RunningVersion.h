#pragma once

#include <QString>

namespace vocapel::ReleaseNotesVersionPolicy {

// The version this program is built as: its newest release note's, the one place where a
// version is written ("-" without notes). The launch gives it to the application; "--version"
// prints it.
QString programVersion();

// The version this program runs as: the application's version (an empty one counts as
// none), else the newest release note's. What the update check, the update page and the
// running marker name.
QString currentVersionOfApplication();

} // namespace vocapel::ReleaseNotesVersionPolicy
