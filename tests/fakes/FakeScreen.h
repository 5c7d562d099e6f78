#pragma once

#include "Shell/ScreenMeasuring.h"

namespace vocapel::test {

// A main screen of a fixed size, 1440 × 900 unless set; other screens when `frames` is set.
class FakeScreen final : public ScreenMeasuring {
public:
    std::optional<QSizeF> mainScreenSize() const override { return size; }
    QList<QRectF> visibleFrames() const override
    {
        return frames ? *frames : ScreenMeasuring::visibleFrames();
    }

    std::optional<QSizeF> size = QSizeF(1440, 900);
    // Every screen's visible frame (y up), the main screen's first.
    std::optional<QList<QRectF>> frames;
};

} // namespace vocapel::test
