#include "State/StateTicker.h"

#include "Dictation/DictationSession.h"
#include "Shell/Shell.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"

#include <QGuiApplication>

namespace vocapel {

StateTicker::StateTicker(AppState& state, std::chrono::milliseconds period, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    m_timer.setInterval(period);
    connect(&m_timer, &QTimer::timeout, this, &StateTicker::tick);
    connect(&state.dictation(), &DictationSession::phaseChanged, this, &StateTicker::wake);
    connect(&state.updates(), &Updates::updateCheckChanged, this, &StateTicker::wake);
    connect(&state, &AppState::configChanged, this, &StateTicker::wake);
    // What the windows show that ages with time (the tier assessment on the home page) is
    // brought up to date when the user comes to look, not polled.
    connect(&state.shell(), &Shell::mainWindowRequested, this, &StateTicker::wake);
    connect(&state.shell(), &Shell::selectedPageChanged, this, &StateTicker::wake);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState applicationState) {
            if (applicationState == Qt::ApplicationActive)
                wake();
        });
    // The first tick shows the resting status text.
    wake();
}

void StateTicker::stop()
{
    m_stopped = true;
    m_timer.stop();
}

void StateTicker::wake()
{
    if (!m_stopped && !m_timer.isActive())
        m_timer.start();
}

void StateTicker::tick()
{
    m_state.tick(m_state.now());
    if (!m_state.needsTick())
        m_timer.stop();
}

} // namespace vocapel
