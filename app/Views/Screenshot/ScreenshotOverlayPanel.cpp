#include "Views/Screenshot/ScreenshotOverlayPanel.h"

#include "Views/Screenshot/ScreenshotOverlayView.h"

#include <QScreen>
#include <QVBoxLayout>

namespace vocapel {

ScreenshotOverlayPanel::ScreenshotOverlayPanel(QScreen& screen)
    : m_view(new ScreenshotOverlayView(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("ボカペル スクリーンショット"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setScreen(&screen);
    setGeometry(screen.geometry());
}

} // namespace vocapel
