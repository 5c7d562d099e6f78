#pragma once

#include <QUrl>

namespace vocapel::FileReveal {

// Shows the local file `file` in the desktop's file manager, selected; when no file
// manager takes the request, opens the folder that holds it. Returns at once.
void reveal(const QUrl& file);

} // namespace vocapel::FileReveal
