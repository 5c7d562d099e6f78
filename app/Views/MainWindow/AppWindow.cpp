#include "Views/MainWindow/AppWindow.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace vocapel {

AppWindow::AppWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_liveResize.setSingleShot(true);
    m_liveResize.setInterval(liveResizeSettleMs);
    connect(&m_liveResize, &QTimer::timeout, this, [this] {
        if (m_delegate)
            m_delegate->windowDidEndLiveResize(*this);
    });
}

void AppWindow::setContent(QWidget* content)
{
    dropContent();
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

void AppWindow::dropContent()
{
    if (!m_content)
        return;
    // The window's geometry must not follow the content's size hints while it goes.
    const QRect frame = geometry();
    delete m_content.data();
    setGeometry(frame);
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    if (m_delegate && !m_delegate->windowShouldClose(*this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void AppWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes the window system reports on its own come from the user's drag; a resize by
    // code arrives at once and is not spontaneous.
    // A hidden window gets its resize only when it is shown: that is no change of size.
    if (!isVisible())
        return;
    if (event->spontaneous())
        m_liveResize.start();
    if (m_delegate)
        m_delegate->windowDidResize(*this);
}

void AppWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible()) {
        m_liveResize.start();
        return;
    }
    if (event->type() != QEvent::ActivationChange || !m_delegate)
        return;
    if (isActiveWindow())
        m_delegate->windowDidBecomeKey(*this);
    else
        m_delegate->windowDidResignKey(*this);
}

void AppWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The window system exposes the window once it has mapped it, after the window
    // manager has put its decoration around it.
    m_appearing = true;
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_appearing && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        m_appearing = false;
        if (m_delegate)
            m_delegate->windowDidAppear(*this);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vocapel
