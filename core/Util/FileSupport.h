#pragma once

#include <QByteArray>
#include <QString>

namespace vocapel::FileSupport {

// Replaces the file at `path` with `bytes` in one step (written beside it, then renamed),
// so a reader never sees a half-written file and a failure leaves the old content.
// Throws FileError (writeFailed).
void writeAtomically(const QString& path, const QByteArray& bytes);

// The whole content of the file. Throws FileError: noSuchFile when there is no such
// file, readFailed for any other failure.
QByteArray readAll(const QString& path);

} // namespace vocapel::FileSupport
