#pragma once

#include "Shell/Screenshot/ScreenshotServicing.h"

#include <QList>
#include <functional>

namespace vocapel {

// Records each capture and answers with `result`, or runs `respond` when set (to throw).
class FakeScreenshotService final : public ScreenshotServicing {
public:
    struct Call {
        QRect rect;
        ScreenshotCaptureOptions options;
        QDateTime date;
    };

    ScreenshotCaptureResult capture(
        const QRect& rect, const ScreenshotCaptureOptions& options, const QDateTime& date) override
    {
        calls.append({rect, options, date});
        if (respond)
            return respond();
        return result;
    }

    QList<Call> calls;
    ScreenshotCaptureResult result;
    std::function<ScreenshotCaptureResult()> respond;
};

} // namespace vocapel
