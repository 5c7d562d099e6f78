#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace vocapel {

class AppState;

// Drives `AppState::tick` only while something it keeps time for is under way: a recording,
// its processing, the display time of a result, an update check. At rest the program gets
// no timer wake-ups from it; a change that alters what a tick shows (a phase, a check, the
// configuration) or the user coming to look (the main window, a page, the program becoming
// active) wakes it for at least one tick. Main thread only.
class StateTicker : public QObject {
    Q_OBJECT

public:
    StateTicker(AppState& state, std::chrono::milliseconds period, QObject* parent = nullptr);

    bool isTicking() const { return m_timer.isActive(); }
    // Ends the ticks for good (the program ends).
    void stop();

private:
    void wake();
    void tick();

    AppState& m_state;
    QTimer m_timer;
    bool m_stopped = false;
};

} // namespace vocapel
