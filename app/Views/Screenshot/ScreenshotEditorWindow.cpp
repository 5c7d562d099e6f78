#include "Views/Screenshot/ScreenshotEditorWindow.h"

#include <QCloseEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace vocapel {

ScreenshotEditorWindow::ScreenshotEditorWindow(Delegate* delegate)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , m_delegate(delegate)
{
    setObjectName(QStringLiteral("screenshotEditorWindow"));
    setWindowTitle(title);
    // The program keeps running for its hotkeys when the editor closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The content's minimum never grows the window.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void ScreenshotEditorWindow::setContent(QWidget* content)
{
    layout()->addWidget(content);
}

void ScreenshotEditorWindow::closeEvent(QCloseEvent* event)
{
    if (m_delegate && !m_delegate->windowShouldClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_delegate)
        m_delegate->windowWillClose();
}

void ScreenshotEditorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_delegate)
        m_delegate->windowDidResignKey();
}

} // namespace vocapel
