#pragma once

#include <QByteArray>
#include <QImage>

namespace vocapel {

// Puts a picture on the clipboard, replacing what was there.
class ScreenshotPasteboardWriting {
public:
    virtual ~ScreenshotPasteboardWriting() = default;

    virtual void write(const QByteArray& pngData, const QImage& image) = 0;
};

} // namespace vocapel
