#pragma once

#include "Shell/Screenshot/ScreenshotPopupScheduling.h"

#include <QPointer>
#include <QTimer>

namespace vocapel {

// A single-shot QTimer on the main thread's event loop.
class SystemScreenshotPopupTimer final : public ScreenshotPopupTimer {
public:
    explicit SystemScreenshotPopupTimer(QTimer* timer);
    ~SystemScreenshotPopupTimer() override;
    void invalidate() override;

private:
    QPointer<QTimer> m_timer;
};

class SystemScreenshotPopupScheduler final : public ScreenshotPopupScheduling {
public:
    std::unique_ptr<ScreenshotPopupTimer> schedule(
        double seconds, std::function<void()> action) override;
};

} // namespace vocapel
