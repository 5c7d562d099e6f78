#pragma once

#include "Shell/Screenshot/ScreenshotServicing.h"

#include <QString>
#include <memory>

namespace vocapel {

class ScreenshotFileManaging;
class ScreenshotPasteboardWriting;
class ScreenshotProcessRunning;

// Takes the picture into a temporary PNG, then puts it on the clipboard and/or the Desktop
// (PNG or JPEG, named from the template) and hands back what the pop-up shows. Logs
// nothing; the caller does. Main thread only.
class ScreenshotService final : public ScreenshotServicing {
public:
    ScreenshotService(QString temporaryDirectory, QString desktopDirectory,
        std::shared_ptr<ScreenshotProcessRunning> processRunner,
        std::shared_ptr<ScreenshotPasteboardWriting> pasteboard,
        std::shared_ptr<ScreenshotFileManaging> files);

    // Every failure after the temporary name is chosen removes the temporary file before
    // it leaves; a clipboard written before a Desktop failure stays written.
    ScreenshotCaptureResult capture(
        const QRect& rect, const ScreenshotCaptureOptions& options, const QDateTime& date) override;

    // The picture in PNG bytes with the device pixel ratio the grab recorded in them.
    static QImage decodedCapture(const QByteArray& pngData);

private:
    QString m_temporaryDirectory;
    QString m_desktopDirectory;
    std::shared_ptr<ScreenshotProcessRunning> m_processRunner;
    std::shared_ptr<ScreenshotPasteboardWriting> m_pasteboard;
    std::shared_ptr<ScreenshotFileManaging> m_files;
};

} // namespace vocapel
