#include "Shell/Screenshot/SystemScreenshotPopupScheduler.h"

#include <cmath>

namespace vocapel {

SystemScreenshotPopupTimer::SystemScreenshotPopupTimer(QTimer* timer)
    : m_timer(timer)
{
}

SystemScreenshotPopupTimer::~SystemScreenshotPopupTimer()
{
    invalidate();
}

void SystemScreenshotPopupTimer::invalidate()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // The action may be the one invalidating it: delete once it has returned.
    m_timer->deleteLater();
    m_timer = nullptr;
}

std::unique_ptr<ScreenshotPopupTimer> SystemScreenshotPopupScheduler::schedule(
    double seconds, std::function<void()> action)
{
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setInterval(int(std::lround(seconds * 1000)));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        // Fired once: it goes now, whether or not the action invalidates it.
        timer->deleteLater();
        action();
    });
    timer->start();
    return std::make_unique<SystemScreenshotPopupTimer>(timer);
}

} // namespace vocapel
