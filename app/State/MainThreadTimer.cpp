#include "MainThreadTimer.h"

#include <QTimer>

namespace vocapel {

TimerHandle mainThreadTimer(std::chrono::milliseconds delay, std::function<void()> fire)
{
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    // A coarse timer may wake up to 5 % early.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(fire));
    timer->start(delay);
    return TimerHandle(timer, [](void* pointer) {
        auto* owned = static_cast<QTimer*>(pointer);
        owned->stop();
        // Deleting it at once would destroy the running `fire` of a handle released inside it.
        owned->deleteLater();
    });
}

} // namespace vocapel
