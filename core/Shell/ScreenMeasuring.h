#pragma once

#include <QSizeF>
#include <optional>

namespace vocapel {

// The size of the main screen's visible frame, where windows are placed.
class ScreenMeasuring {
public:
    virtual ~ScreenMeasuring() = default;
    // None without a screen.
    virtual std::optional<QSizeF> mainScreenSize() const = 0;
};

} // namespace vocapel
