#pragma once

#include "Settings/ScreenshotFormat.h"

#include <QString>

namespace vocapel {

// What one capture does with the picture, taken from the settings.
struct ScreenshotCaptureOptions {
    bool toClipboard = true;
    bool toDesktop = false;
    // The Desktop file's format.
    ScreenshotFormat format = ScreenshotFormat::png;
    // The pop-up will be shown: a file holding the picture is kept for it.
    bool keepForPopup = false;
    // The user's template as stored; normalised when rendered.
    QString filenameTemplate;
};

} // namespace vocapel
