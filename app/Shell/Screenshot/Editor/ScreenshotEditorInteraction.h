#pragma once

#include "Shell/Screenshot/Annotation/Annotation.h"
#include "Shell/Screenshot/Editor/ScreenshotAnnotationHandle.h"

#include <QPointF>
#include <QRectF>
#include <variant>

namespace vocapel {

// A mark being dragged; the preview is always `original` moved by the pointer's way from
// `start`, never accumulated.
struct ScreenshotEditorMoving {
    qsizetype index = 0;
    Annotation original;
    QPointF start;
};

// A mark being resized by one of its handles; `oldBounds` is the original's box.
struct ScreenshotEditorResizing {
    qsizetype index = 0;
    Annotation original;
    QRectF oldBounds;
    ScreenshotAnnotationHandle handle = ScreenshotAnnotationHandle::topLeft;
};

// A new mark being drawn.
struct ScreenshotEditorDrawing { };

// The pointer gesture in progress.
using ScreenshotEditorInteraction
    = std::variant<ScreenshotEditorMoving, ScreenshotEditorResizing, ScreenshotEditorDrawing>;

} // namespace vocapel
