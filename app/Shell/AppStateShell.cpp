// The memory watch, the launcher and the screenshot tool of the state.

#include "State/AppState.h"

#include "Reports/MemoryFootprintProbe.h"

namespace vocapel {

void AppState::watchMemory(double now)
{
    watchMemory(now, MemoryFootprint::current);
}

void AppState::loadLauncherLayout()
{
}

// The launcher panel and the screenshot tool are not built yet: their keys register and
// their presses arrive here without effect.
void AppState::toggleLauncher()
{
}

void AppState::closeLauncher(bool thenActivatePrevious)
{
    if (!m_isLauncherVisible)
        return;
    // Closed before the panel hides, so the panel losing key status then closes nothing.
    setIsLauncherVisible(false);
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    emit launcherCloseRequested(thenActivatePrevious);
    log(QStringLiteral("launcher: closed"));
}

void AppState::startScreenshot()
{
}

} // namespace vocapel
