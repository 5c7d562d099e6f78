#include "Views/Updates/UpdateBannerController.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Shell/Shell.h"
#include "Shell/Updates/UpdateBannerPlacement.h"
#include "Shell/Updates/UpdateBannerPolicy.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ClampedPanel.h"
#include "Views/Kit/Panels/PanelShape.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Updates/UpdateBannerContentView.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vocapel {

UpdateBannerController::UpdateBannerController(
    AppState& state, ClampedPanel& bar, VisibleFrame visibleFrame, QObject* parent)
    : QObject(parent)
    , m_state(&state)
    , m_bar(&bar)
    , m_visibleFrame(visibleFrame ? std::move(visibleFrame)
                                  : VisibleFrame(&ScreenGeometry::defaultVisibleFrame))
{
    connect(&state.updates(), &Updates::updateCheckChanged, this,
        &UpdateBannerController::takeStateValues);
    connect(&state.updates(), &Updates::dismissedUpdateBannerVersionChanged, this,
        &UpdateBannerController::takeStateValues);
    connect(&state.dictation(), &DictationSession::phaseChanged, this,
        &UpdateBannerController::takeStateValues);
    connect(&state.failures(), &FailureGuidance::failureDialogContentChanged, this,
        &UpdateBannerController::takeStateValues);
    connect(&state.shell(), &Shell::zoomApplied, this, &UpdateBannerController::refreshLayout);
    connect(&bar, &ClampedPanel::moved, this, &UpdateBannerController::scheduleRefresh);
    connect(&bar, &ClampedPanel::resized, this, &UpdateBannerController::scheduleRefresh);
    takeStateValues();
}

UpdateBannerController::~UpdateBannerController() = default;

void UpdateBannerController::refreshLayout()
{
    m_layoutNeedsRefresh = true;
    scheduleRefresh();
}

void UpdateBannerController::barVisibilityChanged(const AppPhase& phase)
{
    m_phase = phase;
    scheduleRefresh();
}

void UpdateBannerController::takeStateValues()
{
    if (!m_state)
        return;
    m_updateCheck = m_state->updates().updateCheck();
    m_dismissedVersion = m_state->updates().dismissedUpdateBannerVersion();
    m_phase = m_state->dictation().phase();
    m_failurePanelVisible = m_state->failures().failureDialogContent().has_value();
    scheduleRefresh();
}

void UpdateBannerController::scheduleRefresh()
{
    if (m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    // Queued on this object: a controller gone by then runs nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshScheduled = false;
            applyRefresh();
        },
        Qt::QueuedConnection);
}

void UpdateBannerController::applyRefresh()
{
    ++m_refreshApplicationCount;
    if (!m_state || !m_bar) {
        hideBanner();
        return;
    }
    const std::optional<UpdateBannerContent> content = UpdateBannerPolicy::content(
        m_updateCheck, m_phase, m_bar->isVisible(), m_failurePanelVisible, m_dismissedVersion);
    if (!content) {
        hideBanner();
        return;
    }

    if (m_panel && m_contentView) {
        if (m_contentView->content() != *content)
            m_contentView->setContent(*content);
    } else {
        createPanel(*content);
    }
    if (m_layoutNeedsRefresh) {
        MumoEnvironment::setFontScale(*m_panel, m_state->shell().uiScale());
        m_contentView->refreshFonts();
        m_layoutNeedsRefresh = false;
    }

    const QRectF barFrame = WindowFrame::frame(*m_bar);
    const QRectF visible = m_visibleFrame(barFrame);
    // Never wider than the bar or the screen: a longer message wraps.
    const int widest = int(std::floor(std::min(barFrame.width(), visible.width())));
    const QRectF frame = UpdateBannerPlacement::frame(
        barFrame, QSizeF(m_contentView->sizeWithin(widest)), visible);
    if (m_previousFrame != frame) {
        WindowFrame::setFrame(*m_panel, frame);
        m_previousFrame = frame;
    }
    if (!m_panel->isVisible())
        m_panel->show();
    m_panel->raise();
    // Qt shows a widget's cursor while the mouse is over it, whether it was there before.
    m_contentView->setCursor(content->isClickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UpdateBannerController::createPanel(const UpdateBannerContent& content)
{
    m_panel = std::make_unique<QWidget>();
    WindowFrame::makeNonActivatingPanel(*m_panel);
    m_panel->setObjectName(QStringLiteral("updateBannerPanel"));
    MumoEnvironment::setFontScale(*m_panel, m_state->shell().uiScale());
    PanelShape::install(
        *m_panel, [](const QSize& size) { return size.height() / 2.0; }, compositorRunning);

    QPointer<AppState> weakState(m_state);
    auto* view = new UpdateBannerContentView(
        content,
        [weakState] {
            if (weakState)
                weakState->updates().openUpdateBanner(weakState->dictation().phase(),
                    weakState->failures().failureDialogContent().has_value());
        },
        [weakState] {
            if (weakState)
                weakState->updates().dismissUpdateBanner();
        },
        m_panel.get());
    auto* layout = new QVBoxLayout(m_panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    m_contentView = view;
}

void UpdateBannerController::hideBanner()
{
    if (!m_panel || !m_panel->isVisible())
        return;
    // The hand must not outlive the banner under a mouse that stays where it was.
    if (m_contentView && m_panel->geometry().contains(QCursor::pos()))
        m_contentView->setCursor(Qt::ArrowCursor);
    m_panel->hide();
}

} // namespace vocapel
