#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace vocapel::test {

// Works the first modal window that comes on screen while this object lives, whatever its
// kind, from inside the window's own modal loop (the code under test is blocked in it).
class WhenModalShows {
public:
    explicit WhenModalShows(std::function<void(QWidget&)> act);

    bool hasShown() const { return m_shown; }

private:
    QTimer m_poll;
    std::function<void(QWidget&)> m_act;
    bool m_shown = false;
};

} // namespace vocapel::test
