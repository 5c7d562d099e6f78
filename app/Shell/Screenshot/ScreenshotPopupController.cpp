#include "Shell/Screenshot/ScreenshotPopupController.h"

#include "Shell/Screenshot/ScreenshotFileManaging.h"
#include "Shell/Screenshot/ScreenshotPopupPlacement.h"
#include "Shell/Screenshot/ScreenshotPopupScheduling.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ClampedPanel.h"
#include "Views/Kit/Panels/PanelShape.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Screenshot/ScreenshotPopupView.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// The visible frame of the first screen holding `point` (y up), else the primary's, else
// the pop-up's own size at the origin.
QRectF visibleFrameAt(const QPointF& point)
{
    const double height = ScreenGeometry::primaryHeight();
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    for (QScreen* screen : screens) {
        if (ScreenGeometry::flipped(QRectF(screen->geometry()), height).contains(point))
            return ScreenGeometry::visibleFrame(*screen);
    }
    if (std::optional<QRectF> main = ScreenGeometry::mainVisibleFrame())
        return *main;
    return QRectF(QPointF(0, 0), QSizeF(ScreenshotPopupView::size));
}

} // namespace

ScreenshotPopupController::ScreenshotPopupController(
    std::shared_ptr<ScreenshotPopupScheduling> scheduler,
    std::shared_ptr<ScreenshotFileManaging> fileManager, GlobalMouseMonitor& mouse,
    std::function<bool()> compositorRunning, QObject* parent)
    : QObject(parent)
    , m_scheduler(std::move(scheduler))
    , m_fileManager(std::move(fileManager))
    , m_mouse(mouse)
    , m_compositorRunning(std::move(compositorRunning))
{
}

// A picture still held when the program ends keeps its temporary file.
ScreenshotPopupController::~ScreenshotPopupController()
{
    if (m_timer)
        m_timer->invalidate();
    if (m_outsideClickMonitor)
        m_mouse.removePressHandler(*m_outsideClickMonitor);
    delete m_panel.data();
}

void ScreenshotPopupController::showPopup(const QPointF& at, const ScreenshotPopupImage& image)
{
    dismissPopup();
    m_heldImage = image;

    const QSizeF size(ScreenshotPopupView::size);
    const QPointF origin = ScreenshotPopupPlacement::origin(at, size, visibleFrameAt(at));

    auto* panel = new ClampedPanel;
    WindowFrame::makeNonActivatingPanel(*panel);
    panel->setWindowTitle(QStringLiteral("ボカペル スクリーンショット"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ScreenshotPopupController> self(this);
    auto content = [self](QWidget* parent) -> QWidget* {
        return new ScreenshotPopupView(
            [self] {
                if (self)
                    self->edit();
            },
            [self] {
                if (self)
                    self->dismissPopup();
            },
            parent);
    };
    if (zoomState)
        layout->addWidget(new ZoomRoot(*zoomState, content, panel));
    else
        layout->addWidget(content(panel));
    panel->setFixedSize(ScreenshotPopupView::size);
    PanelShape::install(
        *panel, [](const QSize&) { return ScreenshotPopupView::cornerRadius; },
        m_compositorRunning);
    WindowFrame::setFrame(*panel, QRectF(origin, size));
    panel->show();
    panel->raise();
    m_panel = panel;

    installOutsideClickMonitor();
    m_timer = m_scheduler->schedule(closeDelaySeconds, [self] {
        if (self)
            self->dismissPopup();
    });
}

void ScreenshotPopupController::installOutsideClickMonitor()
{
    QPointer<ScreenshotPopupController> self(this);
    m_outsideClickMonitor = m_mouse.addPressHandler([self] {
        if (!self || !self->m_panel)
            return;
        const QPoint pointer = QCursor::pos();
        // A press on one of our own windows (the pop-up's buttons among them) is theirs.
        if (QApplication::topLevelAt(pointer) || self->m_panel->frameGeometry().contains(pointer))
            return;
        self->dismissPopup();
    });
}

void ScreenshotPopupController::dismissPopup()
{
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    if (m_outsideClickMonitor) {
        m_mouse.removePressHandler(*m_outsideClickMonitor);
        m_outsideClickMonitor.reset();
    }
    if (QWidget* panel = m_panel.data()) {
        // This may run inside the panel's own button: hide now, delete once it returned.
        panel->hide();
        panel->deleteLater();
        m_panel = nullptr;
    }
    if (m_heldImage && m_heldImage->cleanupUrl)
        m_fileManager->removeItem(m_heldImage->cleanupUrl->toLocalFile());
    m_heldImage.reset();
}

void ScreenshotPopupController::edit()
{
    if (!m_heldImage)
        return;
    const ScreenshotPopupImage image = *m_heldImage;
    if (onEdit)
        onEdit(image);
    dismissPopup();
}

} // namespace vocapel
