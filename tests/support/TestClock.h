#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace vocapel::test {

// A clock the test sets and advances by hand; pass `now()` where code takes a clock.
class TestClock {
public:
    explicit TestClock(
        QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 0), QTimeZone::utc()))
        : m_now(std::move(start))
    {
    }

    QDateTime now() const { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advance(double seconds) { m_now = m_now.addMSecs(qint64(seconds * 1000.0)); }

    // Seconds since 2001-01-01 00:00:00 UTC, the reference clock of the state machines.
    double referenceSeconds() const
    {
        static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
        return double(reference.msecsTo(m_now)) / 1000.0;
    }

private:
    QDateTime m_now;
};

} // namespace vocapel::test
