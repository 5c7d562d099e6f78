#include "AppDelegate.h"

#include "Settings/LauncherPositionMode.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherGeometry.h"
#include "Shell/Launcher/LauncherPlacement.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/PanelShape.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Launcher/LauncherGridView.h"
#include "Views/Launcher/LauncherPanel.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFocusBackend.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

// The launcher panel: built once at launch, shown and hidden as the launcher opens and
// closes.

namespace vocapel {

namespace {

constexpr int fadeMs = 150;

// The visible frame of the screen under the pointer, else of the primary screen.
std::optional<QRectF> screenUnderPointer()
{
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return ScreenGeometry::visibleFrame(*screen);
}

} // namespace

void AppDelegate::createLauncherPanel(AppState& state, WindowFocusBackend& windows)
{
    m_state = &state;
    m_windowFocus = &windows;
    Launcher& launcher = state.launcher();
    const LauncherLayout& layout = launcher.launcherLayout();
    auto panel = std::make_unique<LauncherPanel>();
    panel->resize(LauncherGeometry::size(layout.columns, layout.rows).toSize());
    panel->setDelegate(this);
    MumoEnvironment::setFontScale(*panel, state.shell().uiScale());
    auto* grid = new LauncherGridView(launcher);
    auto* box = new QVBoxLayout(panel.get());
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(grid, 0, Qt::AlignCenter);
    PanelShape::install(
        *panel, [](const QSize&) { return LauncherGridView::cornerRadius; }, compositorRunning);

    // The intents reach the launcher only while it lives.
    QPointer<Launcher> weak(&launcher);
    connect(panel.get(), &LauncherPanel::gridKeyPressed, &launcher, [weak](int index) {
        if (const std::optional<LauncherCard> card = weak->launcherCard(index))
            weak->runLauncherCard(*card);
    });
    connect(panel.get(), &LauncherPanel::movePressed, &launcher,
        [weak](LauncherMoveDirection direction) { weak->moveLauncherSelection(direction); });
    connect(panel.get(), &LauncherPanel::returnPressed, &launcher, [weak] {
        const std::optional<int> selected = weak->launcherSelectedIndex();
        if (!selected)
            return;
        if (const std::optional<LauncherCard> card = weak->launcherCard(*selected))
            weak->runLauncherCard(*card);
    });
    connect(panel.get(), &LauncherPanel::escapePressed, &launcher,
        [weak] { weak->closeLauncher(true); });
    // Qt keeps a window that was hidden while active as its focus window for a moment;
    // shown again meanwhile, it gets the keyboard back from the window system without Qt
    // marking it active, and its later loss of the keyboard would go unnoticed.
    LauncherPanel* shown = panel.get();
    connect(shown, &LauncherPanel::exposed, this, [shown] {
        if (shown->isVisible() && !shown->isActiveWindow()
            && QGuiApplication::focusWindow() == shown->windowHandle())
            QApplication::setActiveWindow(shown);
    });

    panel->hide();
    launcherPanel = panel.get();
    m_launcherPanel = std::move(panel);
}

void AppDelegate::showLauncher(const LauncherLayout& layout)
{
    if (!m_launcherPanel)
        return;
    LauncherPanel& panel = *m_launcherPanel;
    m_launcherPreviousWindow
        = m_windowFocus ? m_windowFocus->frontmostForeignWindow() : std::nullopt;

    const QSizeF size = LauncherGeometry::size(layout.columns, layout.rows);
    const QList<QRectF> screens = ScreenGeometry::visibleFrames();
    bool remember = false;
    std::optional<QPointF> remembered;
    if (m_state) {
        const AppConfig& config = m_state->config();
        remember = normalized<LauncherPositionMode>(config.launcherPosition)
            == LauncherPositionMode::remember;
        if (config.launcherOrigin)
            remembered = QPointF(config.launcherOrigin->x, config.launcherOrigin->y);
        // The zoom of this opening: the cards read it as they draw.
        MumoEnvironment::setFontScale(panel, m_state->shell().uiScale());
    }
    const QPointF origin
        = LauncherPlacement::showOrigin(remember, remembered, size, screenUnderPointer(), screens);
    WindowFrame::setFrame(panel, QRectF(origin, size));

    if (auto* fade = panel.findChild<QPropertyAnimation*>(QStringLiteral("launcherFade")))
        fade->stop();
    panel.setWindowOpacity(0);
    panel.show();
    panel.raise();
    // The keyboard is asked of the window system alone, which hands it over even from
    // another program's window. Qt takes its own request as the activation itself: the
    // panel would count as active before the keyboard arrives, and with our main window in
    // front, the focus the main window still gets meanwhile (when the hotkey's key grab
    // ends, say) would then read as the panel losing the keyboard and close the launcher.
    if (!m_windowFocus || !m_windowFocus->activate(panel.winId()))
        panel.activateWindow();
    if (m_windowFocus)
        m_windowFocus->showOnAllDesktops(panel.winId());
    if (m_state)
        m_state->launcher().setLauncherPresentationVisible(true);
    auto* fade = new QPropertyAnimation(&panel, "windowOpacity", &panel);
    fade->setObjectName(QStringLiteral("launcherFade"));
    fade->setDuration(fadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void AppDelegate::hideLauncher(bool thenActivatePrevious)
{
    if (!m_launcherPanel)
        return;
    LauncherPanel& panel = *m_launcherPanel;
    if (auto* fade = panel.findChild<QPropertyAnimation*>(QStringLiteral("launcherFade")))
        fade->stop();
    panel.hide();
    panel.setWindowOpacity(1);
    if (m_state)
        m_state->launcher().saveLauncherOriginIfNeeded(
            WindowFrame::origin(panel), ScreenGeometry::visibleFrames());
    if (thenActivatePrevious && m_launcherPreviousWindow && m_windowFocus)
        m_windowFocus->activate(*m_launcherPreviousWindow);
    m_launcherPreviousWindow.reset();
}

} // namespace vocapel
