#pragma once

#include "Shell/Screenshot/ScreenshotProcessRunning.h"

#include <QStringList>

namespace vocapel {

// Grabs the region from the screen in this process and writes it as PNG. `arguments` is
// the command line of the system screenshot tool for the same request, kept as a list so
// that a child process, if one is ever run, gets it through QProcess and never a shell.
class ScreencaptureProcessRunner final : public ScreenshotProcessRunning {
public:
    void capture(const QRect& rect, const QString& path) override;

    // "-x", "-R<x>,<y>,<width>,<height>", "-t", "png", path.
    static QStringList arguments(const QRect& rect, const QString& path);
};

} // namespace vocapel
