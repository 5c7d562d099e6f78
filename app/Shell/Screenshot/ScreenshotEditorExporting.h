#pragma once

#include "Settings/ScreenshotFormat.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace vocapel {

// Copies or saves the editor's rendered picture. Main thread only.
class ScreenshotEditorExporting {
public:
    virtual ~ScreenshotEditorExporting() = default;

    // Puts the picture on the clipboard, one point per pixel. Throws
    // ScreenshotEditorExportError, leaving the clipboard as it was.
    virtual void copy(const QImage& image) = 0;
    // Saves "<name> 編集.<ext>" (or "… (2).<ext>" and on) on the Desktop, `date` in the
    // name. Throws ScreenshotEditorExportError or FileError.
    virtual void save(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        const QDateTime& date)
        = 0;
};

} // namespace vocapel
