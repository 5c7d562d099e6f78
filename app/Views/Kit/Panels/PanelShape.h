#pragma once

#include <QObject>
#include <QRegion>
#include <QSize>
#include <functional>

class QWidget;

namespace vocapel {

// Keeps a frameless translucent panel with rounded corners looking rounded on any screen.
// Where a compositing manager blends the windows, the panel stays translucent and
// unmasked, and its antialiased edges show; without one the clear corners would show as
// black squares, so the window is cut to its rounded outline instead. Asked again at every
// show and resize, so a compositor started or stopped in between is followed.
class PanelShape final : public QObject {
public:
    // The corner radius for a panel of `size`.
    using Radius = std::function<double(const QSize& size)>;
    using CompositorQuery = std::function<bool()>;

    // Watches `panel` for as long as it lives (the watcher is its child).
    static void install(QWidget& panel, Radius radius, CompositorQuery compositorRunning);

    // The rounded rectangle filling `size` with corners of `radius`, as whole pixels.
    static QRegion roundedRegion(const QSize& size, double radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelShape(QWidget& panel, Radius radius, CompositorQuery compositorRunning);
    void apply();

    QWidget& m_panel;
    Radius m_radius;
    CompositorQuery m_compositorRunning;
};

} // namespace vocapel
