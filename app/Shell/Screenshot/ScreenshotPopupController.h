#pragma once

#include "Shell/Screenshot/ScreenshotPopupPresenting.h"
#include "platform/CompositorCheck.h"
#include "platform/GlobalMouseMonitor.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vocapel {

class AppState;
class GlobalMouseMonitor;
class ScreenshotFileManaging;
class ScreenshotPopupScheduling;
class ScreenshotPopupTimer;

// The pop-up after a capture: a 96 × 40 panel beside the pointer with the pencil and the
// cross. It holds the capture's picture while shown and deletes its temporary file when it
// closes: after 5 s, on a click elsewhere, by either button, or when another shows.
// Main thread only.
class ScreenshotPopupController final : public QObject, public ScreenshotPopupPresenting {
    Q_OBJECT

public:
    // `mouse` must outlive the controller. `compositorRunning` tells whether the screen blends
    // translucent windows; without that the pop-up is cut to its rounded outline.
    ScreenshotPopupController(std::shared_ptr<ScreenshotPopupScheduling> scheduler,
        std::shared_ptr<ScreenshotFileManaging> fileManager, GlobalMouseMonitor& mouse,
        std::function<bool()> compositorRunning = CompositorCheck::isRunning,
        QObject* parent = nullptr);
    ~ScreenshotPopupController() override;

    // The state whose text zoom the pop-up follows; none: unzoomed.
    QPointer<AppState> zoomState;

    void showPopup(const QPointF& at, const ScreenshotPopupImage& image) override;
    void dismissPopup() override;

    // The pencil: the held picture to onEdit, then the pop-up closes. Nothing without one.
    void edit();

    // The panel shown, if any.
    QWidget* panel() const { return m_panel; }
    const std::optional<ScreenshotPopupImage>& heldImage() const { return m_heldImage; }

    static constexpr double closeDelaySeconds = 5;

private:
    void installOutsideClickMonitor();

    std::shared_ptr<ScreenshotPopupScheduling> m_scheduler;
    std::shared_ptr<ScreenshotFileManaging> m_fileManager;
    GlobalMouseMonitor& m_mouse;
    std::function<bool()> m_compositorRunning;
    QPointer<QWidget> m_panel;
    std::unique_ptr<ScreenshotPopupTimer> m_timer;
    std::optional<GlobalMouseMonitor::Handle> m_outsideClickMonitor;
    std::optional<ScreenshotPopupImage> m_heldImage;
};

} // namespace vocapel
