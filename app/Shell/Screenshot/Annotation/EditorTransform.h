#pragma once

#include <QPointF>

namespace vocapel {

// How the editor's canvas shows the image: `zoom` canvas points per image point (1 is
// 100 %) and `scale` image pixels per image point (the capture's backing scale, ≥ 1).
struct EditorTransform {
    double zoom = 1.0;
    double scale = 1.0;

    // The image pixel under a canvas point.
    QPointF toImage(QPointF canvas) const { return canvas * scale / safeZoom(); }
    // Where an image pixel is shown on the canvas.
    QPointF toCanvas(QPointF image) const { return image * safeZoom() / scale; }

    bool operator==(const EditorTransform&) const = default;

private:
    // A zoom that is not above 0 has no meaning; it reads as 100 % rather than dividing by 0.
    double safeZoom() const { return zoom > 0 ? zoom : 1.0; }
};

} // namespace vocapel
