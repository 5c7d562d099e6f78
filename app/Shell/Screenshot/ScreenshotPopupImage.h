#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <optional>

namespace vocapel {

// A captured picture as the pop-up and the editor receive it.
struct ScreenshotPopupImage {
    // Decoded from `pngData`, with the screen's device pixel ratio.
    QImage image;
    // The PNG bytes the screen grab wrote.
    QByteArray pngData;
    // A file holding the picture, if any.
    std::optional<QUrl> fileUrl;
    // A temporary file that whoever holds the picture deletes when done with it; never
    // a file of the user's.
    std::optional<QUrl> cleanupUrl;
};

// What a capture produced.
struct ScreenshotCaptureResult {
    ScreenshotPopupImage popupImage;
    // The Desktop file written, if any.
    std::optional<QUrl> desktopUrl;
};

} // namespace vocapel
