#pragma once

#include "Foundation/Clock.h"
#include "support/TestClock.h"

namespace vocapel::test {

// Both clocks of the program read from a hand-set TestClock, which must outlive it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const TestClock& clock)
        : m_clock(clock)
    {
    }

    QDateTime currentDate() const override { return m_clock.now(); }
    double referenceSeconds() const override { return m_clock.referenceSeconds(); }

private:
    const TestClock& m_clock;
};

} // namespace vocapel::test
