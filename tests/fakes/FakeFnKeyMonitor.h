#pragma once

#include "Hotkeys/Fn/FnKeyMonitoring.h"

namespace vocapel::test {

// An fn-key monitor the test drives: it records whether it runs and delivers the events
// the test sends while it does.
class FakeFnKeyMonitor final : public FnKeyMonitoring {
public:
    void start(std::function<void()> onPressed, std::function<void(bool)> onReleased) override
    {
        stop();
        m_onPressed = std::move(onPressed);
        m_onReleased = std::move(onReleased);
        running = true;
        ++starts;
    }

    void stop() override
    {
        m_onPressed = {};
        m_onReleased = {};
        running = false;
    }

    void press()
    {
        if (running && m_onPressed)
            m_onPressed();
    }
    void chord()
    {
        if (running && onChordDetected)
            onChordDetected();
    }
    void release(bool chordFree)
    {
        if (running && m_onReleased)
            m_onReleased(chordFree);
    }

    bool running = false;
    int starts = 0;

private:
    std::function<void()> m_onPressed;
    std::function<void(bool)> m_onReleased;
};

} // namespace vocapel::test
