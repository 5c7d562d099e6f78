#pragma once

#include <QString>
#include <optional>

namespace vocapel::LauncherValidation {

// The checks of the launcher card form: the message to show, none when the value is
// acceptable.

// An address that begins with "http://" or "https://" (case-sensitive, untrimmed) and that
// the URL parser accepts whole.
std::optional<QString> url(const QString& text);
// A phrase with more than white space and line breaks.
std::optional<QString> phraseText(const QString& text);
// An application that exists; the path itself is not examined.
std::optional<QString> appPath(const QString& path, bool exists);

} // namespace vocapel::LauncherValidation
