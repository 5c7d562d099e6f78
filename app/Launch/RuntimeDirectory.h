#pragma once

#include <QString>
#include <functional>

namespace vocapel::RuntimeDirectory {

using LogSink = std::function<void(const QString&)>;

// Why `path` cannot hold this user's private sockets and locks, or empty when it can: it
// must be a folder itself (not a link to one), owned by this user and writable by nobody
// else.
QString problem(const QString& path);

// The folder for this user's private sockets and locks: $XDG_RUNTIME_DIR when it passes
// `problem`, otherwise a folder of the program's own in the temporary folder, made with
// mode 0700 and checked as well. Leaving the session's folder is logged, and so is a
// fallback that cannot be used; then the result is empty.
QString choose(const LogSink& log);

// The fallback folder's path: in the temporary folder, named after the user's id.
QString fallbackPath();

} // namespace vocapel::RuntimeDirectory
