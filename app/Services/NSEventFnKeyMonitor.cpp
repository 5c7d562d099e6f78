#include "Services/NSEventFnKeyMonitor.h"

namespace vocapel {

void NSEventFnKeyMonitor::start(std::function<void()>, std::function<void(bool)>)
{
    stop();
    // No desktop-wide source of fn events to install here.
}

void NSEventFnKeyMonitor::stop()
{
    m_state = {};
}

} // namespace vocapel
