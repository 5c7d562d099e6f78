#include "FakeLiveSocket.h"

#include <stdexcept>

namespace vocapel::test {

void FakeLiveSocket::setSendHook(SendHook hook)
{
    std::lock_guard lock(m_mutex);
    m_hook = std::move(hook);
}

void FakeLiveSocket::push(const QByteArray& message)
{
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(message);
    }
    m_changed.notify_all();
}

void FakeLiveSocket::breakConnection()
{
    {
        std::lock_guard lock(m_mutex);
        m_broken = true;
    }
    m_changed.notify_all();
}

QByteArrayList FakeLiveSocket::sent() const
{
    std::lock_guard lock(m_mutex);
    return m_sent;
}

QList<int> FakeLiveSocket::closeCodes() const
{
    std::lock_guard lock(m_mutex);
    return m_closeCodes;
}

bool FakeLiveSocket::waitForSent(qsizetype count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_sent.size() >= count; });
}

bool FakeLiveSocket::waitForClose(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return !m_closeCodes.isEmpty(); });
}

void FakeLiveSocket::send(const QByteArray& message)
{
    SendHook hook;
    {
        std::lock_guard lock(m_mutex);
        if (!m_closeCodes.isEmpty())
            throw std::runtime_error("socket closed");
        hook = m_hook;
    }
    if (hook && !hook(message))
        throw std::runtime_error("send failed");
    {
        std::lock_guard lock(m_mutex);
        m_sent.append(message);
    }
    m_changed.notify_all();
}

QByteArray FakeLiveSocket::receive()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(
        lock, [this] { return !m_closeCodes.isEmpty() || !m_incoming.empty() || m_broken; });
    if (!m_closeCodes.isEmpty() || m_incoming.empty())
        throw std::runtime_error("connection closed");
    QByteArray message = m_incoming.front();
    m_incoming.pop_front();
    return message;
}

void FakeLiveSocket::cancel(int code)
{
    {
        std::lock_guard lock(m_mutex);
        m_closeCodes.append(code);
    }
    m_changed.notify_all();
}

} // namespace vocapel::test
