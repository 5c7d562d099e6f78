#include "support/WhenModalShows.h"

#include <QApplication>

namespace vocapel::test {

WhenModalShows::WhenModalShows(std::function<void(QWidget&)> act)
    : m_act(std::move(act))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_poll.stop();
        m_shown = true;
        m_act(*modal);
    });
    m_poll.start();
}

} // namespace vocapel::test
