#pragma once

#include "Shell/ScreenMeasuring.h"

namespace vocapel::test {

// A main screen of a fixed size, 1440 × 900 unless set.
class FakeScreen final : public ScreenMeasuring {
public:
    std::optional<QSizeF> mainScreenSize() const override { return size; }

    std::optional<QSizeF> size = QSizeF(1440, 900);
};

} // namespace vocapel::test
