#pragma once

#include "Shell/Screenshot/ScreenshotSessioning.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <functional>

namespace vocapel {

class PlatformServices;
class ScreenshotOverlayPanel;

// The region selection over every screen: one overlay per screen, the primary's first,
// a crosshair, and the keyboard taken (so Esc arrives whichever program had the focus)
// until the selection ends. The selection comes out in y-up global coordinates.
class ScreenshotSession final : public QObject, public ScreenshotSessioning {
    Q_OBJECT

public:
    // `log` receives the session's lines; `platform` must outlive the session. `pointer`
    // tells where the mouse is (global, y down); none: QCursor::pos().
    ScreenshotSession(std::function<void(const QString&)> log, PlatformServices& platform,
        std::function<QPoint()> pointer = {}, QObject* parent = nullptr);
    ~ScreenshotSession() override;

    bool isActive() const override { return !m_panels.isEmpty(); }
    void start(SelectionHandler onSelection, CancelHandler onCancel) override;
    void cancel() override { finish(true); }

    // The overlays shown, primary screen first; empty when idle.
    const QList<ScreenshotOverlayPanel*>& panels() const { return m_panels; }

    // The Esc key's virtual key code, as the keyboard grab reports it.
    static constexpr quint32 escapeKeyCode = 53;

private:
    void complete(
        QPointer<ScreenshotOverlayPanel> panel, const QRectF& rect, const QPointF& releasePoint);
    void finish(bool canceling);

    std::function<void(const QString&)> m_log;
    PlatformServices& m_platform;
    std::function<QPoint()> m_pointer;
    QList<ScreenshotOverlayPanel*> m_panels;
    SelectionHandler m_selectionHandler;
    CancelHandler m_cancelHandler;
    QRectF m_primaryFrame;
    double m_primaryHeight = 0;
};

} // namespace vocapel
