#include "Shell/Screenshot/Editor/ScreenshotEditorWindowSizing.h"

#include "Shell/Screenshot/Annotation/EditorZoom.h"

#include <algorithm>

namespace vocapel::ScreenshotEditorWindowSizing {

QSizeF room(std::optional<QSizeF> visibleSize, const QMargins& decorations)
{
    const QSizeF frame = visibleSize.value_or(minimumContent);
    return {std::max(frame.width() - decorations.left() - decorations.right(), 0.0),
        std::max(frame.height() - decorations.top() - decorations.bottom(), 0.0)};
}

Layout layout(QSize pixels, double pointWidth, QSizeF room)
{
    Layout result;
    result.scale = pointWidth > 0 ? pixels.width() / pointWidth : 1.0;
    if (!(result.scale > 0))
        result.scale = 1;
    result.pointSize = QSizeF(pixels.width() / result.scale, pixels.height() / result.scale);
    // The screen wins over the minimum.
    result.contentSize = QSizeF(
        std::min(std::max(result.pointSize.width() + horizontalChrome, minimumContent.width()),
            room.width()),
        std::min(std::max(result.pointSize.height() + verticalChrome, minimumContent.height()),
            room.height()));
    const QSizeF canvasRoom(std::max(result.contentSize.width() - horizontalChrome, 0.0),
        std::max(result.contentSize.height() - verticalChrome, 0.0));
    result.zoom = std::clamp(EditorZoom::initial(result.pointSize, canvasRoom), 0.25, 1.0);
    return result;
}

} // namespace vocapel::ScreenshotEditorWindowSizing
