#include "Views/FailurePanel/FailureDialogController.h"

#include "Failures/FailureGuidance.h"
#include "Shell/Panels/FailurePanelPlacement.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/FailurePanel/FailureDialogView.h"
#include "Views/FailurePanel/FailurePanel.h"
#include "Views/Kit/Panels/ClampedPanel.h"
#include "Views/Kit/Panels/PanelShape.h"
#include "platform/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

constexpr double normalSeconds = 5;
constexpr double escalatedSeconds = 15;

} // namespace

FailureDialogController::FailureDialogController(AppState& state, BarFrame barFrame,
    VisibleFrame visibleFrame, std::function<double()> now, bool automaticallyTicks,
    QObject* parent)
    : QObject(parent)
    , m_state(&state)
    , m_barFrame(std::move(barFrame))
    , m_visibleFrame(visibleFrame ? std::move(visibleFrame)
                                  : VisibleFrame(&ScreenGeometry::defaultVisibleFrame))
    , m_automaticallyTicks(automaticallyTicks)
    , m_countdown(std::move(now))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_countdown.tick();
        scheduleTick();
    });
    m_countdown.onExpire = [this] {
        if (m_state)
            m_state->failures().closeFailureDialog();
    };
    connect(&state.failures(), &FailureGuidance::failureDialogContentChanged, this, [this] {
        if (m_state)
            present(m_state->failures().failureDialogContent());
    });
    present(state.failures().failureDialogContent());
}

FailureDialogController::~FailureDialogController()
{
    delete m_panel.data();
}

void FailureDialogController::present(const std::optional<FailureDialogContent>& content)
{
    m_timer.stop();
    if (!content || !m_state) {
        m_countdown.stop();
        if (m_panel)
            m_panel->hide();
        return;
    }
    AppState& state = *m_state;
    if (!m_panel) {
        m_panel = new FailurePanel;
        m_panel->onEscape = [this] {
            if (m_state)
                m_state->failures().closeFailureDialog();
        };
        state.shell().applyAppearance(m_panel);
        PanelShape::install(
            *m_panel, [](const QSize&) { return FailureDialogView::outlineRadius; },
            compositorRunning);
    }

    const QList<FailureDialogContent::Action> actions = content->actions();
    const auto defaultAction = std::find_if(actions.begin(), actions.end(),
        [](FailureDialogContent::Action action) { return isDefault(action); });
    m_panel->onReturn
        = [this, answer = *content,
              action = defaultAction == actions.end() ? FailureDialogContent::Action::close
                                                      : *defaultAction] {
              if (m_state)
                  FailureDialogView::perform(*m_state, answer, action);
          };

    m_panel->setContent(new FailureDialogView(state, *content, m_countdown));
    place();

    m_countdown.start(content->escalated ? escalatedSeconds : normalSeconds);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    scheduleTick();
}

void FailureDialogController::followBarSize(ClampedPanel& bar)
{
    // The bar's height follows its text within the same turn as the content that goes
    // with the failure, often right after the panel was placed: the last size wins.
    connect(&bar, &ClampedPanel::resized, this, [this] {
        if (m_panel && m_panel->isVisible())
            place();
    });
}

void FailureDialogController::place()
{
    QWidget* view = m_panel->content();
    const QRectF bar = m_barFrame ? m_barFrame() : QRectF();
    const QSizeF size(FailureDialogView::panelWidth,
        view ? view->heightForWidth(FailureDialogView::panelWidth) : 0);
    // Cut no shorter than the title, the answers and a little of what lies between.
    const double shortest = view ? view->minimumSizeHint().height() : 0;
    showOnScreen(FailurePanelPlacement::frame(bar, size, m_visibleFrame(bar), shortest));
}

void FailureDialogController::showOnScreen(const QRectF& frame)
{
    const QRectF windowFrame = ScreenGeometry::flipped(frame, ScreenGeometry::primaryHeight());
    m_panel->setGeometry(windowFrame.toAlignedRect());
}

void FailureDialogController::scheduleTick()
{
    m_timer.stop();
    if (!m_countdown.isRunning() || !m_automaticallyTicks)
        return;
    const double interval = m_countdown.remaining() - (m_countdown.remainingSeconds() - 1);
    m_timer.start(std::max(0, int(std::ceil(std::clamp(interval, 0.0, 1.0) * 1000))));
}

} // namespace vocapel
