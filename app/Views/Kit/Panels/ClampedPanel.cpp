#include "Views/Kit/Panels/ClampedPanel.h"

#include "Shell/Panels/PanelClamp.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

namespace vocapel {

ClampedPanel::ClampedPanel(QWidget* parent)
    : QWidget(parent)
{
}

QRectF ClampedPanel::constrainFrameRect(const QRectF& frame, const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    return PanelClamp::clamp(frame, ScreenGeometry::visibleFrame(*screen));
}

void ClampedPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    clampWhenSettled();
    emit moved();
}

void ClampedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    clampWhenSettled();
    emit resized();
}

bool ClampedPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (m_awaitingRelease && event->type() == QEvent::MouseButtonRelease
        && QGuiApplication::mouseButtons() == Qt::NoButton) {
        m_awaitingRelease = false;
        qApp->removeEventFilter(this);
        // After the release has reached the view that moves the panel.
        QMetaObject::invokeMethod(this, &ClampedPanel::clampNow, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void ClampedPanel::clampWhenSettled()
{
    if (m_clamping || !isWindow())
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton && isVisible()) {
        // A drag: the panel follows the pointer freely and is clamped where it is let go.
        if (!m_awaitingRelease) {
            m_awaitingRelease = true;
            qApp->installEventFilter(this);
        }
        return;
    }
    clampNow();
}

void ClampedPanel::clampNow()
{
    const QRectF current = WindowFrame::frame(*this);
    const QRectF clamped = constrainFrameRect(current, screen());
    if (clamped == current)
        return;
    m_clamping = true;
    WindowFrame::setFrame(*this, clamped);
    m_clamping = false;
}

} // namespace vocapel
