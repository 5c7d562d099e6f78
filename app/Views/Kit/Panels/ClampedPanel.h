#pragma once

#include <QRectF>
#include <QWidget>

class QScreen;

namespace vocapel {

// A floating panel that stays inside the visible part of its screen: every move or resize
// by code, and the end of a drag by the user, brings its frame back into the available
// geometry of its screen (the primary screen when it has none), shrinking it where it is
// larger. Panels with more behaviour derive from it. It tells when it moved or resized.
class ClampedPanel : public QWidget {
    Q_OBJECT

public:
    explicit ClampedPanel(QWidget* parent = nullptr);

    // The frame to use for `frame` (y up) on `screen`: clamped to the screen's visible
    // frame, or to the primary screen's without a screen; unchanged without any screen.
    static QRectF constrainFrameRect(const QRectF& frame, const QScreen* screen);

signals:
    void moved();
    void resized();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Clamps now, or after the mouse button is released while the user drags the panel.
    void clampWhenSettled();
    void clampNow();

    bool m_awaitingRelease = false;
    bool m_clamping = false;
};

} // namespace vocapel
