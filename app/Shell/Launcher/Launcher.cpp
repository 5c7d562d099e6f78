#include "Launcher.h"

#include "Dictation/DictationSession.h"
#include "State/AlertPresenting.h"
#include "State/AppState.h"

#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "Storage/AppLogger.h"

#include <algorithm>

namespace vocapel {

Launcher::Launcher(AppState& state, Services services, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_layouts(std::move(services.layouts))
    , m_paster(std::move(services.paster))
    , m_workspace(std::move(services.workspace))
    , m_logger(std::move(services.logger))
    , m_timer(std::move(services.timer))
{
}

// The pending steps' handles go with the launcher, which cancels them.
Launcher::~Launcher() = default;

void Launcher::log(const QString& line) const
{
    m_logger->log(line);
}

bool Launcher::isDictationUnderWay() const
{
    const AppPhase& phase = m_state.dictation().phase();
    return phase.is<AppPhase::Recording>() || phase.is<AppPhase::Processing>();
}

void Launcher::loadLauncherLayout()
{
    setLauncherLayout(m_layouts->loadLauncher());
}

void Launcher::toggleLauncher()
{
    if (m_isLauncherVisible) {
        closeLauncher(true);
        return;
    }
    openLauncher();
}

void Launcher::openLauncher()
{
    if (isDictationUnderWay()) {
        log(QStringLiteral("launcher: ignored while recording/processing"));
        return;
    }
    // A question that takes every window's input would leave the panel unusable over it,
    // and Return meant for a card would answer the question: the question comes forward.
    if (m_state.alerts().bringBlockingQuestionForward()) {
        log(QStringLiteral("launcher: not opened while a question is open"));
        return;
    }
    // Each value changes (and signals) only when it does not hold the new one already.
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    setIsLauncherVisible(true);
    log(QStringLiteral("launcher: opened (cols=%1 rows=%2 cards=%3)")
            .arg(m_launcherLayout.columns)
            .arg(m_launcherLayout.rows)
            .arg(m_launcherLayout.cards.size()));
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
    log(QStringLiteral("launcher: closed"));
}

std::optional<LauncherCard> Launcher::launcherCard(qsizetype gridIndex) const
{
    const qint64 columns = m_launcherLayout.columns;
    if (gridIndex < 0 || columns < 1)
        return std::nullopt;
    const qint64 row = gridIndex / columns;
    const qint64 col = gridIndex % columns;
    if (row >= m_launcherLayout.rows)
        return std::nullopt;
    for (const LauncherCard& card : m_launcherLayout.visibleCards()) {
        if (card.col == col && card.row == row)
            return card;
    }
    return std::nullopt;
}

void Launcher::moveLauncherSelection(LauncherMoveDirection direction)
{
    const qint64 columns = m_launcherLayout.columns;
    const qint64 rows = m_launcherLayout.rows;
    if (columns < 1 || rows < 1)
        return;
    if (!m_launcherSelectedIndex) {
        setLauncherSelectedIndex(0);
        return;
    }
    qint64 col = *m_launcherSelectedIndex % columns;
    qint64 row = *m_launcherSelectedIndex / columns;
    switch (direction) {
    case LauncherMoveDirection::left:
        col = std::max<qint64>(col - 1, 0);
        break;
    case LauncherMoveDirection::right:
        col = std::min<qint64>(col + 1, columns - 1);
        break;
    case LauncherMoveDirection::up:
        row = std::max<qint64>(row - 1, 0);
        break;
    case LauncherMoveDirection::down:
        row = std::min<qint64>(row + 1, rows - 1);
        break;
    }
    setLauncherSelectedIndex(int(col + columns * row));
}

} // namespace vocapel
