#pragma once

#include "Live/LiveSocketProtocol.h"

#include <QByteArrayList>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vocapel::test {

// A scripted live socket. Tests push the service's messages, make receiving or sending
// fail, and read back what the client sent and the close codes it used.
class FakeLiveSocket : public LiveSocketProtocol {
public:
    // Runs on the sending thread before a message is recorded; returns false to make that
    // send fail. May push replies.
    using SendHook = std::function<bool(const QByteArray& message)>;

    void setSendHook(SendHook hook);

    // The service's next message.
    void push(const QByteArray& message);
    // The next `receive` (after the pushed messages) fails, as a broken connection does.
    void breakConnection();

    QByteArrayList sent() const;
    QList<int> closeCodes() const;
    // Waits until at least `count` messages were sent; false on time-out.
    bool waitForSent(
        qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForClose(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    void send(const QByteArray& message) override;
    QByteArray receive() override;
    void cancel(int code) override;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    SendHook m_hook;
    std::deque<QByteArray> m_incoming;
    bool m_broken = false;
    QByteArrayList m_sent;
    QList<int> m_closeCodes;
};

} // namespace vocapel::test
