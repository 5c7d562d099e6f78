#pragma once

#include <QString>

namespace vocapel::BugReportSupport {

// The last `lines` lines of a text, split at "\n" (a final empty piece dropped), joined
// with "\n" and without a final newline. Fewer than 1 line or an empty text gives "".
QString tail(const QString& text, int lines);

} // namespace vocapel::BugReportSupport
