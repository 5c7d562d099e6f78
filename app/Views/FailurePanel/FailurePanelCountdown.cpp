#include "Views/FailurePanel/FailurePanelCountdown.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace vocapel {

FailurePanelCountdown::FailurePanelCountdown(std::function<double()> now, QObject* parent)
    : QObject(parent)
    , m_now(now ? std::move(now) : std::function<double()>(&FailurePanelCountdown::uptime))
{
}

double FailurePanelCountdown::uptime()
{
    // The monotonic reference of QElapsedTimer is the time since boot on Linux.
    QElapsedTimer timer;
    timer.start();
    return double(timer.msecsSinceReference()) / 1000.0;
}

QString FailurePanelCountdown::message() const
{
    return QString::number(m_remainingSeconds)
        + QStringLiteral(" 秒後にこのウインドウは自動的に閉じます");
}

void FailurePanelCountdown::start(double duration)
{
    m_remaining = duration;
    m_running = true;
    m_deadline = m_now() + duration;
    setRemainingSeconds(int(duration));
}

void FailurePanelCountdown::tick()
{
    if (!m_running)
        return;
    m_remaining = std::max(0.0, m_deadline - m_now());
    setRemainingSeconds(int(std::ceil(m_remaining)));
    if (m_remaining == 0) {
        m_running = false;
        if (onExpire)
            onExpire();
    }
}

void FailurePanelCountdown::setRemainingSeconds(int seconds)
{
    if (seconds == m_remainingSeconds)
        return;
    m_remainingSeconds = seconds;
    emit remainingSecondsChanged();
}

} // namespace vocapel
