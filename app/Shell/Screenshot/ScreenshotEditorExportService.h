#pragma once

#include "Shell/Screenshot/ScreenshotEditorExporting.h"

#include <memory>
#include <optional>

namespace vocapel {

class ScreenshotFileManaging;
class ScreenshotPasteboardWriting;

// The editor's clipboard copy and Desktop file.
class ScreenshotEditorExportService final : public ScreenshotEditorExporting {
public:
    ScreenshotEditorExportService(QString desktopDirectory,
        std::shared_ptr<ScreenshotPasteboardWriting> pasteboard,
        std::shared_ptr<ScreenshotFileManaging> files);

    void copy(const QImage& image) override;
    void save(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        const QDateTime& date) override;

    // JPEG at quality 90 for `jpeg`, PNG otherwise; none when encoding fails.
    static std::optional<QByteArray> data(const QImage& image, ScreenshotFormat format);

private:
    QString m_desktopDirectory;
    std::shared_ptr<ScreenshotPasteboardWriting> m_pasteboard;
    std::shared_ptr<ScreenshotFileManaging> m_files;
};

} // namespace vocapel
