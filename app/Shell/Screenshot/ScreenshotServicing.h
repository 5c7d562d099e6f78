#pragma once

#include "Shell/Screenshot/ScreenshotCaptureOptions.h"
#include "Shell/Screenshot/ScreenshotPopupImage.h"

#include <QDateTime>
#include <QRect>

namespace vocapel {

// Captures a region of the screen. Main thread only.
class ScreenshotServicing {
public:
    virtual ~ScreenshotServicing() = default;

    // `rect`: the region with y down from the primary screen's top, in whole points
    // (ScreenshotGeometry::captureRect); `date` names the Desktop file. Throws
    // ScreenshotServiceError, or the FileError of a failed file operation.
    virtual ScreenshotCaptureResult capture(
        const QRect& rect, const ScreenshotCaptureOptions& options, const QDateTime& date)
        = 0;
};

} // namespace vocapel
