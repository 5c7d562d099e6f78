#pragma once

#include <QString>

namespace vocapel::CrashReportPolicy {

// What happens to a crash found at launch: ask the user, send it, or drop it.
inline const QString ask = QStringLiteral("ask");
inline const QString always = QStringLiteral("always");
inline const QString never = QStringLiteral("never");

// `text` when it is exactly one of the three values (case and blanks count), else "ask".
QString normalized(const QString& text);

} // namespace vocapel::CrashReportPolicy
