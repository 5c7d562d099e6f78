#pragma once

#include "Views/FloatingBar/FloatingBar.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace vocapel {

class AppState;
class ZoomRoot;

// What the floating panel holds: the floating bar inside its zoom root, plus two things
// the bar cannot do itself. While the bar offers a failed record (a failed request left a
// kept recording), a click anywhere on the bar but its buttons opens that record in the
// history, and the pointing hand shows over the whole bar. Otherwise the panel can be dragged by
// the bar's background. The state is held weakly: once it is gone, clicks go to the bar.
class FloatingBarContentView : public QWidget {
    Q_OBJECT

public:
    // The rightmost strip of the bar where its buttons sit; clicks there always reach them.
    static constexpr int buttonStripWidth = 60;

    explicit FloatingBarContentView(
        AppState& state, FloatingBar::Clock clock = {}, QWidget* parent = nullptr);

    bool isHistoryLink() const { return m_isHistoryLink; }
    ZoomRoot* zoomRoot() const { return m_root; }
    // The bar as built now; the zoom root builds a new one after a zoom change.
    FloatingBar* bar() const;
    // The height the bar needs to show its texts whole (FloatingBar::wantedHeight).
    int wantedHeight() const;

signals:
    // The bar needs another height: the panel holding this view takes it.
    void wantedHeightChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class LinkArea;

    void linkChanged();
    void openFailedRecord();
    void placeLinkArea();

    QPointer<AppState> m_state;
    ZoomRoot* m_root = nullptr;
    LinkArea* m_linkArea = nullptr;
    bool m_isHistoryLink = false;
    // Where a drag by the background started: the pointer and the window, globally.
    std::optional<QPointF> m_dragStartPointer;
    QPoint m_dragStartWindow;
};

} // namespace vocapel
