#pragma once

#include <QSizeF>

namespace vocapel::EditorZoom {

// The zoom an image is first shown at: 1 when it fits the space (or a size is 0),
// otherwise the largest that fits, but at least 0.25.
double initial(QSizeF imagePointSize, QSizeF available);

} // namespace vocapel::EditorZoom
