#include "Shell/Screenshot/ScreenshotSession.h"

#include "Views/Screenshot/ScreenshotOverlayPanel.h"
#include "Views/Screenshot/ScreenshotOverlayView.h"
#include "platform/CompositorCheck.h"
#include "platform/GlobalHotkeyBackend.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenGeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace vocapel {

namespace {

// The primary screen first, then the others in the window system's order.
QList<QScreen*> screensPrimaryFirst()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}

} // namespace

ScreenshotSession::ScreenshotSession(std::function<void(const QString&)> log,
    PlatformServices& platform, std::function<QPoint()> pointer, QObject* parent)
    : QObject(parent)
    , m_log(std::move(log))
    , m_platform(platform)
    , m_pointer(pointer ? std::move(pointer) : [] { return QCursor::pos(); })
{
}

ScreenshotSession::~ScreenshotSession()
{
    // No handler runs into an owner that is going too.
    m_cancelHandler = {};
    finish(false);
}

void ScreenshotSession::start(SelectionHandler onSelection, CancelHandler onCancel)
{
    if (isActive())
        return;
    const QList<QScreen*> screens = screensPrimaryFirst();
    if (screens.isEmpty()) {
        if (onCancel)
            onCancel();
        return;
    }
    m_primaryHeight = screens.first()->geometry().height();
    m_primaryFrame = ScreenGeometry::flipped(QRectF(screens.first()->geometry()), m_primaryHeight);
    m_selectionHandler = std::move(onSelection);
    m_cancelHandler = std::move(onCancel);

    // Without a compositor the overlay's clear parts would show black: it shows the
    // screen as it is now under its dimming instead.
    const bool paintBackdrop = !CompositorCheck::isRunning();
    QPointer<ScreenshotSession> self(this);
    for (QScreen* screen : screens) {
        auto* panel = new ScreenshotOverlayPanel(*screen);
        if (paintBackdrop)
            panel->view().setBackdrop(screen->grabWindow(0));
        QPointer<ScreenshotOverlayPanel> weakPanel(panel);
        connect(&panel->view(), &ScreenshotOverlayView::completed, this,
            [self, weakPanel](const QRectF& rect, const QPointF& point) {
                if (self)
                    self->complete(weakPanel, rect, point);
            });
        connect(&panel->view(), &ScreenshotOverlayView::canceled, this, [self] {
            if (self)
                self->finish(true);
        });
        m_panels.append(panel);
    }

    const QPoint mouse = m_pointer();
    qsizetype key = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        if (m_panels[i]->geometry().contains(mouse)) {
            key = i;
            break;
        }
    }
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        if (i != key)
            m_panels[i]->show();
    }
    m_panels[key]->show();
    m_panels[key]->raise();
    m_panels[key]->view().setFocus();

    // The keys go to whichever program has the focus; take them, leaving the hotkeys
    // (a second press restarts the selection).
    m_platform.globalHotkeys().grabKeyboardBesideHotkeys(
        [self](quint32 type, quint32 keyCode, quint64) {
            if (type != 10 || keyCode != escapeKeyCode)
                return;
            // The grab's handler runs while the events are read: cancel after.
            QMetaObject::invokeMethod(
                qApp,
                [self] {
                    if (self)
                        self->cancel();
                },
                Qt::QueuedConnection);
        });
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    m_log(QStringLiteral("screenshot: overlay shown (%1 screens, key=%2)")
              .arg(m_panels.size())
              .arg(key));
}

void ScreenshotSession::complete(
    QPointer<ScreenshotOverlayPanel> panel, const QRectF& rect, const QPointF& releasePoint)
{
    if (!panel || !m_panels.contains(panel.data()))
        return;
    const QRectF frame(panel->geometry());
    ScreenshotSelection selection;
    selection.rect = ScreenGeometry::flipped(rect.translated(frame.topLeft()), m_primaryHeight);
    selection.screenFrame = ScreenGeometry::flipped(frame, m_primaryHeight);
    selection.primaryFrame = m_primaryFrame;
    selection.releasePoint
        = ScreenGeometry::flipped(QRectF(releasePoint, QSizeF(0, 0)), m_primaryHeight).topLeft();
    SelectionHandler onSelection = std::move(m_selectionHandler);
    finish(false);
    if (onSelection)
        onSelection(selection);
}

void ScreenshotSession::finish(bool canceling)
{
    if (m_panels.isEmpty())
        return;
    // This may run inside a panel's own event handler: hide now, delete once it returned.
    const QList<ScreenshotOverlayPanel*> panels = std::exchange(m_panels, {});
    for (ScreenshotOverlayPanel* panel : panels) {
        panel->hide();
        panel->deleteLater();
    }
    m_platform.globalHotkeys().releaseKeyboard();
    QGuiApplication::restoreOverrideCursor();
    m_selectionHandler = {};
    CancelHandler onCancel = std::move(m_cancelHandler);
    m_cancelHandler = {};
    if (canceling && onCancel)
        onCancel();
}

} // namespace vocapel
