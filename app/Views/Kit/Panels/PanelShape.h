#pragma once

#include <QObject>
#include <QRegion>
#include <QSize>
#include <functional>

class QWidget;

namespace vocapel {

// Keeps a frameless translucent panel looking as drawn on any screen: a panel with rounded
// corners, or one that shows a picture with clear parts. Where a compositing manager blends
// the windows, the panel stays translucent and unmasked, and its antialiased edges show;
// without one the clear parts would show as black, so the window is cut to its outline
// instead. Asked again at every show and resize, so a compositor started or stopped in
// between is followed, and whenever what the panel shows changes (refresh).
class PanelShape final : public QObject {
public:
    // The corner radius for a panel of `size`.
    using Radius = std::function<double(const QSize& size)>;
    // The outline of a panel of `size`: the pixels it draws on.
    using Outline = std::function<QRegion(const QSize& size)>;
    using CompositorQuery = std::function<bool()>;

    // Watches `panel` for as long as it lives (the watcher is its child).
    static void install(QWidget& panel, Radius radius, CompositorQuery compositorRunning);
    static void installOutline(QWidget& panel, Outline outline, CompositorQuery compositorRunning);
    // Cuts `panel` again after what it shows changed; nothing for a panel without a watcher.
    static void refresh(QWidget& panel);

    // The rounded rectangle filling `size` with corners of `radius`, as whole pixels.
    static QRegion roundedRegion(const QSize& size, double radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelShape(QWidget& panel, Outline outline, CompositorQuery compositorRunning);
    void apply();

    QWidget& m_panel;
    Outline m_outline;
    CompositorQuery m_compositorRunning;
};

} // namespace vocapel
