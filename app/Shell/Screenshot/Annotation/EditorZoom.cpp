#include "Shell/Screenshot/Annotation/EditorZoom.h"

#include <algorithm>

namespace vocapel::EditorZoom {

double initial(QSizeF imagePointSize, QSizeF available)
{
    const double iw = imagePointSize.width(), ih = imagePointSize.height();
    const double aw = available.width(), ah = available.height();
    if (!(iw > 0 && ih > 0 && aw > 0 && ah > 0) || (iw <= aw && ih <= ah))
        return 1.0;
    return std::clamp(std::min(aw / iw, ah / ih), 0.25, 1.0);
}

} // namespace vocapel::EditorZoom
