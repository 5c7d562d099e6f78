#pragma once

#include <QRect>
#include <QString>

namespace vocapel {

// Takes the picture of a screen region into a PNG file.
class ScreenshotProcessRunning {
public:
    virtual ~ScreenshotProcessRunning() = default;

    // Writes the region (y down from the primary screen's top) to `path`. Throws
    // ScreenshotServiceError (captureFailed) when the grab fails; a partial file may stay.
    virtual void capture(const QRect& rect, const QString& path) = 0;
};

} // namespace vocapel
