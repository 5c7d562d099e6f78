#pragma once

#include "Settings/ScreenshotFormat.h"
#include "Shell/Screenshot/ScreenshotEditorExportEvent.h"

#include <QImage>
#include <QString>
#include <functional>

namespace vocapel {

// Opens the annotation editor on a screenshot. Main thread only.
class ScreenshotEditorPresenting {
public:
    using ExportHandler = std::function<void(ScreenshotEditorExportEvent)>;
    using ErrorHandler = std::function<void(const QString& message)>;

    virtual ~ScreenshotEditorPresenting() = default;

    // `format` and `filenameTemplate` name a saved export; `onExport` hears of each copy
    // or save, `onError` of each failed one.
    virtual void open(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        ExportHandler onExport, ErrorHandler onError)
        = 0;
    // Whether an open editor holds marks never copied or saved since they last changed, which
    // closing it would lose; a text still being typed is committed first and counts.
    virtual bool holdsUnexportedMarks() = 0;
};

} // namespace vocapel
