#pragma once

#include <QByteArray>
#include <QString>

namespace vocapel {

// The file operations of captures and exports. Failures are thrown as FileError.
class ScreenshotFileManaging {
public:
    virtual ~ScreenshotFileManaging() = default;

    // Creates the folder and its missing parents; an existing folder is no error.
    virtual void createDirectory(const QString& path) = 0;
    // Whether anything exists at the path.
    virtual bool fileExists(const QString& path) = 0;
    // Replaces the file's bytes atomically.
    virtual void write(const QByteArray& bytes, const QString& path) = 0;
    // Moves a file; refuses a target that exists, so no file of the user's is replaced.
    virtual void moveItem(const QString& from, const QString& to) = 0;
    // Deletes; a failure is ignored.
    virtual void removeItem(const QString& path) = 0;
};

} // namespace vocapel
