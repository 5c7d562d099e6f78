#include "support/WhenAlertShows.h"

#include <QApplication>

namespace vocapel::test {

WhenAlertShows::WhenAlertShows(std::function<void(QMessageBox&)> act)
    : m_act(std::move(act))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_poll.stop();
        m_act(*box);
    });
    m_poll.start();
}

} // namespace vocapel::test
