#pragma once

#include <QUrl>
#include <functional>

namespace vocapel::FileReveal {

// Shows the local file `file` in the desktop's file manager, selected; when no file
// manager takes the request, opens the folder that holds it. Returns at once; `done`, when
// given, learns later which of the two happened (true: the file manager took it);
// `failed`, when given, runs before it when nothing took the folder either.
void reveal(const QUrl& file, std::function<void(bool byFileManager)> done = {},
    std::function<void()> failed = {});

} // namespace vocapel::FileReveal
