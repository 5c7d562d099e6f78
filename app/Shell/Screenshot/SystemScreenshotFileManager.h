#pragma once

#include "Shell/Screenshot/ScreenshotFileManaging.h"

namespace vocapel {

// The file system itself.
class SystemScreenshotFileManager final : public ScreenshotFileManaging {
public:
    void createDirectory(const QString& path) override;
    bool fileExists(const QString& path) override;
    void write(const QByteArray& bytes, const QString& path) override;
    void moveItem(const QString& from, const QString& to) override;
    void removeItem(const QString& path) override;
};

} // namespace vocapel
