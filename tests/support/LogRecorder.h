#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace vocapel::test {

// Collects log lines from any thread; `sink()` is what a client takes as its log sink.
class LogRecorder {
public:
    std::function<void(const QString&)> sink()
    {
        return [state = m_state](const QString& line) {
            {
                std::lock_guard lock(state->lock);
                state->lines.append(line);
            }
            state->grown.notify_all();
        };
    }

    // Blocks until at least `count` lines have come in, or `timeout` has passed; returns
    // whether they came.
    bool waitForLines(qsizetype count, std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(m_state->lock);
        return m_state->grown.wait_for(
            lock, timeout, [&] { return m_state->lines.size() >= count; });
    }

    QStringList lines() const
    {
        std::lock_guard lock(m_state->lock);
        return m_state->lines;
    }

    // The lines with every "elapsed=<seconds>" written as "elapsed=E", for comparing lines
    // whose timings vary from run to run.
    QStringList linesWithoutTimings() const
    {
        static const QRegularExpression elapsed(QStringLiteral("elapsed=[0-9]+\\.[0-9]"));
        QStringList result = lines();
        for (QString& line : result)
            line.replace(elapsed, QStringLiteral("elapsed=E"));
        return result;
    }

private:
    struct State {
        mutable std::mutex lock;
        mutable std::condition_variable grown;
        QStringList lines;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vocapel::test
