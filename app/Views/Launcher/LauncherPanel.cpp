#include "Views/Launcher/LauncherPanel.h"

#include "Shell/Launcher/LauncherGeometry.h"
#include "Views/MainWindow/AppWindow.h"

#include <QKeyEvent>
#include <QWindow>

namespace vocapel {

LauncherPanel::LauncherPanel(QWidget* parent)
    : ClampedPanel(parent)
{
    setObjectName(QStringLiteral("launcherPanel"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

void LauncherPanel::keyPressEvent(QKeyEvent* event)
{
    // Every key ends here: nothing reaches the default handling.
    event->accept();
    constexpr Qt::KeyboardModifiers held
        = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->modifiers() & held)
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    case Qt::Key_Left:
        emit movePressed(LauncherMoveDirection::left);
        return;
    case Qt::Key_Right:
        emit movePressed(LauncherMoveDirection::right);
        return;
    case Qt::Key_Down:
        emit movePressed(LauncherMoveDirection::down);
        return;
    case Qt::Key_Up:
        emit movePressed(LauncherMoveDirection::up);
        return;
    default:
        break;
    }
    if (const std::optional<qsizetype> index = LauncherGeometry::index(event->text()))
        emit gridKeyPressed(int(*index));
}

bool LauncherPanel::event(QEvent* event)
{
    // The native window exists once the panel is first shown; its exposure tells when the
    // window manager has mapped it.
    if (event->type() == QEvent::Show && windowHandle())
        windowHandle()->installEventFilter(this);
    return ClampedPanel::event(event);
}

bool LauncherPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        emit exposed();
    return ClampedPanel::eventFilter(watched, event);
}

void LauncherPanel::changeEvent(QEvent* event)
{
    ClampedPanel::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_delegate)
        return;
    if (isActiveWindow())
        m_delegate->windowDidBecomeKey(*this);
    else
        m_delegate->windowDidResignKey(*this);
}

} // namespace vocapel
