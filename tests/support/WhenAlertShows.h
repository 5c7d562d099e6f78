#pragma once

#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace vocapel::test {

// Works the first modal message box that comes on screen while this object lives, from
// inside the box's own modal loop (the code under test is blocked in it).
class WhenAlertShows {
public:
    explicit WhenAlertShows(std::function<void(QMessageBox&)> act);

private:
    QTimer m_poll;
    std::function<void(QMessageBox&)> m_act;
};

} // namespace vocapel::test
