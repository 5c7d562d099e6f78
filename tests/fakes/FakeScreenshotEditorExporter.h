#pragma once

#include "Shell/Screenshot/ScreenshotEditorExportError.h"
#include "Shell/Screenshot/ScreenshotEditorExporting.h"

#include <QList>

namespace vocapel {

// Records the editor's exports in call order; `copyFails` and `saveFails` make the next
// calls throw the error the real service throws for an unencodable picture.
class FakeScreenshotEditorExporter final : public ScreenshotEditorExporting {
public:
    struct Save {
        QImage image;
        ScreenshotFormat format;
        QString filenameTemplate;
        QDateTime date;
    };

    void copy(const QImage& image) override
    {
        calls.append(QStringLiteral("copy"));
        if (copyFails)
            throw ScreenshotEditorExportError();
        copies.append(image);
    }

    void save(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        const QDateTime& date) override
    {
        calls.append(QStringLiteral("save"));
        if (saveFails)
            throw ScreenshotEditorExportError();
        saves.append({image, format, filenameTemplate, date});
    }

    bool copyFails = false;
    bool saveFails = false;
    QStringList calls;
    QList<QImage> copies;
    QList<Save> saves;
};

} // namespace vocapel
