#include "Launcher.h"

#include "Dictation/DictationSession.h"

#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "Storage/AppLogger.h"

namespace vocapel {

Launcher::Launcher(DictationSession& dictation, std::shared_ptr<LauncherLayoutStoring> store,
    std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_dictation(dictation)
    , m_store(std::move(store))
    , m_logger(std::move(logger))
{
}

void Launcher::loadLauncherLayout()
{
    setLauncherLayout(m_store->loadLauncher());
}

void Launcher::toggleLauncher()
{
}

void Launcher::openLauncher()
{
    const AppPhase& phase = m_dictation.phase();
    if (phase.is<AppPhase::Recording>() || phase.is<AppPhase::Processing>()) {
        m_logger->log(QStringLiteral("launcher: ignored while recording/processing"));
        return;
    }
    // Each value changes (and signals) only when it does not hold the new one already.
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    setIsLauncherVisible(true);
    emit launcherOpenRequested(m_launcherLayout);
}

void Launcher::closeLauncher(bool thenActivatePrevious)
{
    if (!m_isLauncherVisible)
        return;
    // Closed before the panel hides, so the panel losing key status then closes nothing.
    setIsLauncherVisible(false);
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    emit launcherCloseRequested(thenActivatePrevious);
    m_logger->log(QStringLiteral("launcher: closed"));
}

} // namespace vocapel
