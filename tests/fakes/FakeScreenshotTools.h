#pragma once

#include "Shell/Screenshot/ScreenshotPasteboardWriting.h"
#include "Shell/Screenshot/ScreenshotProcessRunning.h"

#include <QList>
#include <functional>

namespace vocapel {

// Stands in for the screen grab: runs `act` with the requested path (write a file,
// throw), recording each request.
class FakeScreenshotProcessRunner final : public ScreenshotProcessRunning {
public:
    void capture(const QRect& rect, const QString& path) override
    {
        requests.append({rect, path});
        if (act)
            act(path);
    }

    QList<std::pair<QRect, QString>> requests;
    std::function<void(const QString& path)> act;
};

// Records what would have gone on the clipboard.
class FakeScreenshotPasteboard final : public ScreenshotPasteboardWriting {
public:
    void write(const QByteArray& pngData, const QImage& image) override
    {
        writes.append({pngData, image});
    }

    QList<std::pair<QByteArray, QImage>> writes;
};

} // namespace vocapel
