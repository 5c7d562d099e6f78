#pragma once

#include "Guidance/FailureDialogContent.h"
#include "Views/FailurePanel/FailurePanelCountdown.h"
#include "platform/CompositorCheck.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <functional>
#include <optional>

namespace vocapel {

class AppState;
class ClampedPanel;
class FailurePanel;

// Shows the failure panel next to the floating bar whenever the state publishes failure
// content, counts down and closes the dialog through the state when time is up. One per
// run. Rectangles are screen coordinates with y growing upwards.
class FailureDialogController : public QObject {
    Q_OBJECT
public:
    using BarFrame = std::function<QRectF()>;
    using VisibleFrame = std::function<QRectF(const QRectF&)>;

    // `barFrame` gives the floating bar's frame (the zero rectangle without a bar);
    // `visibleFrame` and `now` default to the screens' visible frames and the monotonic
    // clock. Without `automaticallyTicks` nothing drives the countdown but its owner.
    FailureDialogController(AppState& state, BarFrame barFrame, VisibleFrame visibleFrame = {},
        std::function<double()> now = {}, bool automaticallyTicks = true,
        QObject* parent = nullptr);
    ~FailureDialogController() override;

    void present(const std::optional<FailureDialogContent>& content);
    // Places a shown panel again beside `bar` whenever the bar takes another size: a text
    // of more or fewer lines grows or shrinks it where it stands, and the panel must not
    // cover it nor be covered. A bar that only moves leaves the panel where it is.
    void followBarSize(ClampedPanel& bar);
    // Arms the one timer for the moment the shown whole second goes down.
    void scheduleTick();

    FailurePanel* panel() const { return m_panel; }
    // Whether the screen blends translucent windows; without that the panel is cut to its
    // rounded outline. The display's own answer unless set before the first panel.
    std::function<bool()> compositorRunning = CompositorCheck::isRunning;
    FailurePanelCountdown& countdown() { return m_countdown; }
    bool isTickPending() const { return m_timer.isActive(); }

private:
    // Beside the bar's current frame, at the height of the shown content.
    void place();
    void showOnScreen(const QRectF& frame);

    QPointer<AppState> m_state;
    BarFrame m_barFrame;
    VisibleFrame m_visibleFrame;
    bool m_automaticallyTicks;
    FailurePanelCountdown m_countdown;
    QTimer m_timer;
    QPointer<FailurePanel> m_panel;
};

} // namespace vocapel
