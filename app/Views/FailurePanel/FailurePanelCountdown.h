#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace vocapel {

// The failure panel's countdown: the whole seconds left (rounded up) for the user to see,
// and one expiry when the time is up. Driven by `tick`; reads a monotonic clock in seconds.
class FailurePanelCountdown : public QObject {
    Q_OBJECT
public:
    // `now` defaults to the monotonic clock (seconds since boot).
    explicit FailurePanelCountdown(std::function<double()> now = {}, QObject* parent = nullptr);

    int remainingSeconds() const { return m_remainingSeconds; }
    bool isRunning() const { return m_running; }
    double remaining() const { return m_remaining; }
    double deadline() const { return m_deadline; }
    // "5 秒後にこのウインドウは自動的に閉じます" for five whole seconds left.
    QString message() const;

    // Run once when the countdown reaches zero.
    std::function<void()> onExpire;

    void start(double duration);
    // Reads the clock; publishes a new whole second, and expires at zero.
    void tick();
    // Stops without expiring.
    void stop() { m_running = false; }

    // The monotonic clock: seconds since boot.
    static double uptime();

signals:
    void remainingSecondsChanged();

private:
    void setRemainingSeconds(int seconds);

    std::function<double()> m_now;
    int m_remainingSeconds = 5;
    bool m_running = false;
    double m_remaining = 5.0;
    double m_deadline = 0;
};

} // namespace vocapel
