#pragma once

#include "support/TestClock.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace vocapel::test {

// One-shot timers that run only when the test moves its clock past them. `start` has the
// shape of a timer seam: it returns a handle whose release cancels the timer.
class ManualTimers {
public:
    explicit ManualTimers(TestClock& clock)
        : m_clock(clock)
    {
    }

    std::shared_ptr<void> start(std::chrono::milliseconds delay, std::function<void()> fire)
    {
        auto handle = std::make_shared<int>(0);
        m_timers.push_back({m_clock.now().addMSecs(delay.count()), std::move(fire), handle});
        return handle;
    }

    // Moves the clock forward by `seconds`, running every live timer that falls due on the
    // way, each with the clock set to its own time, earliest first.
    void advance(double seconds)
    {
        const QDateTime end = m_clock.now().addMSecs(std::llround(seconds * 1000.0));
        for (;;) {
            auto next = std::min_element(m_timers.begin(), m_timers.end(),
                [](const Timer& a, const Timer& b) { return a.due < b.due; });
            if (next == m_timers.end() || next->due > end)
                break;
            Timer timer = std::move(*next);
            m_timers.erase(next);
            if (timer.alive.expired())
                continue;
            m_clock.set(timer.due);
            timer.fire();
        }
        m_clock.set(end);
    }

    // Timers started and neither run nor cancelled.
    int pending() const
    {
        return int(std::count_if(m_timers.begin(), m_timers.end(),
            [](const Timer& timer) { return !timer.alive.expired(); }));
    }

private:
    struct Timer {
        QDateTime due;
        std::function<void()> fire;
        std::weak_ptr<void> alive;
    };

    TestClock& m_clock;
    std::vector<Timer> m_timers;
};

} // namespace vocapel::test
