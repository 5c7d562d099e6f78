#include "Shell/Screenshot/ScreenshotService.h"

#include "Foundation/FileSupport.h"
#include "Foundation/UuidText.h"
#include "Settings/ScreenshotFilename.h"
#include "Shell/Screenshot/DesktopFileNames.h"
#include "Shell/Screenshot/ScreenshotFileManaging.h"
#include "Shell/Screenshot/ScreenshotImageEncoding.h"
#include "Shell/Screenshot/ScreenshotPasteboardWriting.h"
#include "Shell/Screenshot/ScreenshotProcessRunning.h"
#include "Shell/Screenshot/ScreenshotServiceError.h"

#include <QDir>

namespace vocapel {

ScreenshotService::ScreenshotService(QString temporaryDirectory, QString desktopDirectory,
    std::shared_ptr<ScreenshotProcessRunning> processRunner,
    std::shared_ptr<ScreenshotPasteboardWriting> pasteboard,
    std::shared_ptr<ScreenshotFileManaging> files)
    : m_temporaryDirectory(std::move(temporaryDirectory))
    , m_desktopDirectory(std::move(desktopDirectory))
    , m_processRunner(std::move(processRunner))
    , m_pasteboard(std::move(pasteboard))
    , m_files(std::move(files))
{
}

QImage ScreenshotService::decodedCapture(const QByteArray& pngData)
{
    QImage image = QImage::fromData(pngData, "PNG");
    if (!image.isNull())
        image.setDevicePixelRatio(ScreenshotImageEncoding::devicePixelRatioOf(image));
    return image;
}

ScreenshotCaptureResult ScreenshotService::capture(
    const QRect& rect, const ScreenshotCaptureOptions& options, const QDateTime& date)
{
    m_files->createDirectory(m_temporaryDirectory);
    const QString temporary = QDir(m_temporaryDirectory)
                                  .filePath(QStringLiteral("screenshot-") + UuidText::newUpperCase()
                                      + QStringLiteral(".png"));
    try {
        m_processRunner->capture(rect, temporary);
    } catch (...) {
        if (m_files->fileExists(temporary))
            m_files->removeItem(temporary);
        throw;
    }
    if (!m_files->fileExists(temporary))
        throw ScreenshotServiceError(ScreenshotServiceError::Kind::captureFailed);

    QByteArray pngData;
    try {
        pngData = FileSupport::readAll(temporary);
    } catch (...) {
        m_files->removeItem(temporary);
        throw;
    }
    const QImage image = decodedCapture(pngData);
    if (image.isNull()) {
        m_files->removeItem(temporary);
        throw ScreenshotServiceError(ScreenshotServiceError::Kind::invalidImage);
    }

    if (options.toClipboard)
        m_pasteboard->write(pngData, image);

    std::optional<QString> desktopFile;
    if (options.toDesktop) {
        try {
            m_files->createDirectory(m_desktopDirectory);
            const QString chosen = DesktopFileNames::firstFree(*m_files, m_desktopDirectory,
                ScreenshotFilename::render(options.filenameTemplate, date),
                fileExtension(options.format));
            if (options.format == ScreenshotFormat::jpeg) {
                const std::optional<QByteArray> jpeg = ScreenshotImageEncoding::jpeg(image);
                if (!jpeg)
                    throw ScreenshotServiceError(
                        ScreenshotServiceError::Kind::jpegConversionFailed);
                m_files->write(*jpeg, chosen);
            } else {
                m_files->moveItem(temporary, chosen);
            }
            desktopFile = chosen;
        } catch (...) {
            m_files->removeItem(temporary);
            throw;
        }
    }

    ScreenshotCaptureResult result;
    result.popupImage.image = image;
    result.popupImage.pngData = pngData;
    if (desktopFile)
        result.desktopUrl = QUrl::fromLocalFile(*desktopFile);
    if (options.keepForPopup && m_files->fileExists(temporary)) {
        result.popupImage.fileUrl = QUrl::fromLocalFile(temporary);
        result.popupImage.cleanupUrl = result.popupImage.fileUrl;
    } else {
        if (m_files->fileExists(temporary))
            m_files->removeItem(temporary);
        result.popupImage.fileUrl = result.desktopUrl;
    }
    return result;
}

} // namespace vocapel
