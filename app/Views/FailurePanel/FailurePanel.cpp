#include "Views/FailurePanel/FailurePanel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr Qt::KeyboardModifiers heldModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

FailurePanel::FailurePanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    installEventFilter(this);
}

bool FailurePanel::isAnswerKey(const QKeyEvent& event)
{
    if (event.modifiers() & heldModifiers)
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool FailurePanel::handleKey(const QKeyEvent& event)
{
    if (!isAnswerKey(event))
        return false;
    // Copies, because an action may replace the actions.
    const std::function<void()> action = event.key() == Qt::Key_Escape ? onEscape : onReturn;
    if (action)
        action();
    return true;
}

void FailurePanel::setContent(QWidget* content)
{
    if (m_content) {
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    if (!content)
        return;
    layout()->addWidget(content);
    watchKeys(content);
}

void FailurePanel::watchKeys(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watchKeys(child);
}

bool FailurePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The panel answers Return and Escape before any shortcut or focused control sees
    // them: claiming the shortcut override keeps shortcuts from firing, and the key press
    // that follows runs the action.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isAnswerKey(*key)) {
            key->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        if (handleKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FailurePanel::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(*event))
        QWidget::keyPressEvent(event);
}

} // namespace vocapel
