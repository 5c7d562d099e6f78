#include "Hotkeys/FnKeyMonitor.h"

namespace vocapel {

void FnKeyMonitor::start(std::function<void()>, std::function<void(bool)>)
{
    stop();
    // No desktop-wide source of fn events to install here.
}

void FnKeyMonitor::stop()
{
    m_state = {};
}

} // namespace vocapel
