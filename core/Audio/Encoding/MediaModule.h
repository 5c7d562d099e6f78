#pragma once

#include "Audio/Encoding/MediaCodecs.h"

#include <QString>
#include <QStringList>
#include <functional>

// The program's one media module: the media library's code is built as a module beside the
// executable and loaded on first use, so the program at rest maps none of the library's
// dozens of dependencies.
namespace vocapel::MediaModule {

// The module's file name.
QString fileName();

// Where the program looks for the module, in order: beside the executable (the build
// tree), then in "lib/vocapel" beside the executable's "bin" folder (an installed program).
// Only paths made from the executable's own folder, never from outside input or the
// working folder: none when `executableDirectory` is not an absolute path.
QStringList candidatePaths(const QString& executableDirectory);

// The process's codecs: the linked ones when a program set them, else the module's, loaded
// from beside the executable on the first call. Thread-safe. Throws MediaModuleError (and
// logs a line) when the module cannot be used.
MediaCodecs& codecs();

// For programs that link the media library themselves (tests, benchmarks, fuzz targets):
// codecs() gives `linked` and never loads the module. Null goes back to the module.
void useLinked(MediaCodecs* linked);

// Where the loads and load failures are logged; set once at start.
void setLog(std::function<void(const QString&)> log);

} // namespace vocapel::MediaModule
