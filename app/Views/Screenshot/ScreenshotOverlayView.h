#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

namespace vocapel {

// One screen's part of the region selection: the dimmed screen with a guide, and the
// rectangle being dragged cut out of the dimming with its size. A plain click, a release
// without a press, a drag under 4 × 4 points or Esc cancels.
class ScreenshotOverlayView final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotOverlayView(QWidget* parent = nullptr);

    // The screen as it was when the selection started, drawn under the dimming: without
    // a compositor the clear parts of the overlay would show black.
    void setBackdrop(const QPixmap& backdrop);

    const std::optional<QRectF>& selectionRect() const { return m_selectionRect; }

    static constexpr double minimumSide = 4;
    static const QString guideText;

signals:
    // The selection in the view's coordinates and the release point in global ones
    // (both the window system's, y down).
    void completed(const QRectF& rect, const QPointF& releasePoint);
    void canceled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF clamped(const QPointF& point) const;
    // A corner of the selection for the pointer at `point` (ScreenshotGeometry::selectionCorner).
    QPointF corner(const QPointF& point) const;

    QPixmap m_backdrop;
    std::optional<QPointF> m_startPoint;
    std::optional<QRectF> m_selectionRect;
};

} // namespace vocapel
