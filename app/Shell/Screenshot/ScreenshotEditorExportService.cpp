#include "Shell/Screenshot/ScreenshotEditorExportService.h"

#include "Settings/ScreenshotFilename.h"
#include "Shell/Screenshot/DesktopFileNames.h"
#include "Shell/Screenshot/ScreenshotEditorExportError.h"
#include "Shell/Screenshot/ScreenshotFileManaging.h"
#include "Shell/Screenshot/ScreenshotImageEncoding.h"
#include "Shell/Screenshot/ScreenshotPasteboardWriting.h"

namespace vocapel {

ScreenshotEditorExportService::ScreenshotEditorExportService(QString desktopDirectory,
    std::shared_ptr<ScreenshotPasteboardWriting> pasteboard,
    std::shared_ptr<ScreenshotFileManaging> files)
    : m_desktopDirectory(std::move(desktopDirectory))
    , m_pasteboard(std::move(pasteboard))
    , m_files(std::move(files))
{
}

std::optional<QByteArray> ScreenshotEditorExportService::data(
    const QImage& image, ScreenshotFormat format)
{
    return format == ScreenshotFormat::jpeg ? ScreenshotImageEncoding::jpeg(image)
                                            : ScreenshotImageEncoding::png(image);
}

void ScreenshotEditorExportService::copy(const QImage& image)
{
    const std::optional<QByteArray> png = ScreenshotImageEncoding::png(image);
    if (!png)
        throw ScreenshotEditorExportError();
    QImage onePointPerPixel = image;
    onePointPerPixel.setDevicePixelRatio(1);
    m_pasteboard->write(*png, onePointPerPixel);
}

void ScreenshotEditorExportService::save(const QImage& image, ScreenshotFormat format,
    const QString& filenameTemplate, const QDateTime& date)
{
    const std::optional<QByteArray> bytes = data(image, format);
    if (!bytes)
        throw ScreenshotEditorExportError();
    m_files->createDirectory(m_desktopDirectory);
    const QString stem
        = ScreenshotFilename::render(filenameTemplate, date) + QStringLiteral(" 編集");
    m_files->write(*bytes,
        DesktopFileNames::firstFree(*m_files, m_desktopDirectory, stem, fileExtension(format)));
}

} // namespace vocapel
