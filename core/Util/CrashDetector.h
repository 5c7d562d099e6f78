#pragma once

#include <QString>

namespace vocapel::CrashDetector {

// `text` with every occurrence of the home directory replaced by "~" (when it is not
// empty), then every occurrence of the user name by "<user>" (when it has at least two
// characters). Literal and case-sensitive: a path below the home keeps no trace of the name.
QString scrubbed(const QString& text, const QString& homeDirectory, const QString& userName);

} // namespace vocapel::CrashDetector
