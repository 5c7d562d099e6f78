#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <vector>

namespace vocapel::test {

// One ordered, timed record of what the fakes below were asked to do, so a test can
// check the order of clipboard writes and keystrokes and the waits between them.
class PasteEventLog {
public:
    PasteEventLog() { m_clock.start(); }

    void add(const QString& what)
    {
        m_events << what;
        m_times.push_back(m_clock.elapsed());
    }
    QStringList events() const { return m_events; }
    // Milliseconds since the log was made at which `what` happened first; -1 if never.
    qint64 timeOf(const QString& what) const
    {
        qsizetype i = m_events.indexOf(what);
        return i < 0 ? -1 : m_times[size_t(i)];
    }

private:
    QElapsedTimer m_clock;
    QStringList m_events;
    std::vector<qint64> m_times;
};

} // namespace vocapel::test
