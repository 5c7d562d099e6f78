#pragma once

#include "Live/LiveTranscribeClientError.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "fakes/CallGate.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <mutex>
#include <optional>

namespace vocapel::test {

// A live client whose start and finish a test scripts. `start` blocks while held and
// then succeeds or throws; `finishAudio` sends the scripted events through the handler
// (as the service's last answers) before it returns its metrics or throws.
class FakeLiveClient : public LiveTranscribeClientProtocol {
public:
    // Script, set before the call it concerns.
    std::optional<LiveTranscribeClientError> startFailure;
    QList<LiveTranscribeEvent> finishEvents;
    std::optional<LiveTranscribeClientError> finishFailure;
    LiveTranscribeMetrics metricsAtFinish{1, 2, 0.25};

    void holdStart() { m_startGate.hold(); }
    void openStart() { m_startGate.open(); }

    // Sends an event as the service would, from the calling thread.
    void send(const LiveTranscribeEvent& event)
    {
        EventHandler handler;
        {
            std::lock_guard lock(m_mutex);
            handler = m_handler;
        }
        if (handler)
            handler(event);
    }

    void start(const QStringList& vocabulary, const QString& mode, EventHandler onEvent) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_vocabulary = vocabulary;
            m_mode = mode;
            m_handler = std::move(onEvent);
            m_started = true;
        }
        m_startGate.pass();
        if (startFailure)
            throw *startFailure;
    }
    void enqueueAudio(const QByteArray& chunk) override
    {
        std::lock_guard lock(m_mutex);
        m_chunks.append(chunk);
    }
    void sendAudio(const QByteArray& chunk) override { enqueueAudio(chunk); }
    LiveTranscribeMetrics finishAudio(std::chrono::nanoseconds timeout) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_finishTimeout = timeout;
            ++m_finishes;
        }
        for (const LiveTranscribeEvent& event : finishEvents)
            send(event);
        if (finishFailure)
            throw *finishFailure;
        return metricsAtFinish;
    }
    void cancel() override
    {
        std::lock_guard lock(m_mutex);
        ++m_cancels;
    }
    LiveTranscribeMetrics metrics() override { return {}; }

    bool waitForStart(int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [this] {
                std::lock_guard lock(m_mutex);
                return m_started;
            },
            timeoutMs);
    }
    QStringList vocabulary() const
    {
        std::lock_guard lock(m_mutex);
        return m_vocabulary;
    }
    QString mode() const
    {
        std::lock_guard lock(m_mutex);
        return m_mode;
    }
    int finishes() const
    {
        std::lock_guard lock(m_mutex);
        return m_finishes;
    }
    int cancels() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancels;
    }
    std::chrono::nanoseconds finishTimeout() const
    {
        std::lock_guard lock(m_mutex);
        return m_finishTimeout;
    }

private:
    mutable std::mutex m_mutex;
    CallGate m_startGate;
    bool m_started = false;
    EventHandler m_handler;
    QStringList m_vocabulary;
    QString m_mode;
    QList<QByteArray> m_chunks;
    int m_finishes = 0;
    int m_cancels = 0;
    std::chrono::nanoseconds m_finishTimeout{0};
};

} // namespace vocapel::test
