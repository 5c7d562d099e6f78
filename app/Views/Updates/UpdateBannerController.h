#pragma once

#include "Dictation/AppPhase.h"
#include "Shell/Updates/UpdateBannerPolicy.h"
#include "Shell/Updates/UpdateCheckState.h"
#include "Views/Updates/UpdateBannerContentView.h"
#include "platform/CompositorCheck.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class AppState;
class ClampedPanel;

// Shows the update banner next to the floating bar while the state's update check knows
// a newer version, words it for the recording phase and hides it otherwise. It keeps copies
// of the update check, the phase, whether failure content is shown and the dismissed
// version, and refreshes from those copies at most once per turn of the event loop,
// however many changes arrive in that turn. One per run; main thread only. Rectangles are
// screen coordinates with y growing upwards.
class UpdateBannerController : public QObject {
    Q_OBJECT

public:
    using VisibleFrame = std::function<QRectF(const QRectF&)>;

    // `visibleFrame` defaults to the visible frame of the bar's screen. Zoom steps of the
    // state's shell lay the banner out again.
    UpdateBannerController(AppState& state, ClampedPanel& bar, VisibleFrame visibleFrame = {},
        QObject* parent = nullptr);
    ~UpdateBannerController() override;

    // The fonts and the size are worked out again at the next refresh.
    void refreshLayout();
    // The floating bar was shown or hidden for `phase`.
    void barVisibilityChanged(const AppPhase& phase);

    int refreshApplicationCount() const { return m_refreshApplicationCount; }
    // The banner's window, from its first show on.
    QWidget* panel() const { return m_panel.get(); }
    UpdateBannerContentView* contentView() const { return m_contentView; }
    // Whether the screen blends translucent windows; without that the panel is cut to its
    // capsule outline. The display's own answer unless set before the first show.
    std::function<bool()> compositorRunning = CompositorCheck::isRunning;

private:
    void takeStateValues();
    void scheduleRefresh();
    void applyRefresh();
    void hideBanner();
    void createPanel(const UpdateBannerContent& content);

    QPointer<AppState> m_state;
    QPointer<ClampedPanel> m_bar;
    VisibleFrame m_visibleFrame;
    std::unique_ptr<QWidget> m_panel;
    QPointer<UpdateBannerContentView> m_contentView;
    bool m_refreshScheduled = false;
    bool m_layoutNeedsRefresh = false;
    std::optional<QRectF> m_previousFrame;
    int m_refreshApplicationCount = 0;

    UpdateCheckState m_updateCheck;
    AppPhase m_phase = AppPhase::idle();
    bool m_failurePanelVisible = false;
    std::optional<QString> m_dismissedVersion;
};

} // namespace vocapel
