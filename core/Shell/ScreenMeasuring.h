#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vocapel {

// The size of the main screen's visible frame, where windows are placed.
class ScreenMeasuring {
public:
    virtual ~ScreenMeasuring() = default;
    // None without a screen.
    virtual std::optional<QSizeF> mainScreenSize() const = 0;
    // Every screen's visible frame in screen coordinates with y up, the main screen's first;
    // empty without a screen. By default the main screen alone, at the origin.
    virtual QList<QRectF> visibleFrames() const
    {
        const std::optional<QSizeF> size = mainScreenSize();
        return size ? QList<QRectF>{QRectF(QPointF(0, 0), *size)} : QList<QRectF>{};
    }
};

} // namespace vocapel
