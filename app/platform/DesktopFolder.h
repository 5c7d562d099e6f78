#pragma once

#include <QString>

namespace vocapel::DesktopFolder {

// The user's Desktop folder: the XDG desktop folder ("デスクトップ" on a Japanese desktop),
// else "Desktop" in the home folder. It may not exist yet.
QString path();

} // namespace vocapel::DesktopFolder
