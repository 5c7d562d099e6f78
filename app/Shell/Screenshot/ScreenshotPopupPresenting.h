#pragma once

#include "Shell/Screenshot/ScreenshotPopupImage.h"

#include <QPointF>
#include <functional>

namespace vocapel {

// The small pop-up shown after a capture, offering to edit it. Main thread only.
class ScreenshotPopupPresenting {
public:
    using EditHandler = std::function<void(const ScreenshotPopupImage&)>;

    virtual ~ScreenshotPopupPresenting() = default;

    // Runs with the held picture when the pencil is pressed; then the pop-up closes.
    EditHandler onEdit;

    // Shows the pop-up beside `at` (global, y up) holding `image`; one shown before closes
    // first.
    virtual void showPopup(const QPointF& at, const ScreenshotPopupImage& image) = 0;
    // Closes the pop-up and deletes its picture's temporary file; nothing when none shows.
    virtual void dismissPopup() = 0;
};

} // namespace vocapel
