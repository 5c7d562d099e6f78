#pragma once

#include "Shell/Screenshot/ScreenshotPasteboardWriting.h"

namespace vocapel {

// The desktop's clipboard: "image/png" and, when the TIFF encoder is installed,
// "image/tiff". Main thread only.
class SystemScreenshotPasteboard final : public ScreenshotPasteboardWriting {
public:
    void write(const QByteArray& pngData, const QImage& image) override;
};

} // namespace vocapel
