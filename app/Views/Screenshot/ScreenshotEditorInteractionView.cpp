#include "Views/Screenshot/ScreenshotEditorInteractionView.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include <QMouseEvent>

namespace vocapel {

ScreenshotEditorInteractionView::ScreenshotEditorInteractionView(
    ScreenshotEditorModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("screenshotEditorInteraction"));
    setFocusPolicy(Qt::ClickFocus);
    // Hover cursors need moves without a button held.
    setMouseTracking(true);
}

void ScreenshotEditorInteractionView::setModel(ScreenshotEditorModel* model)
{
    m_model = model;
}

void ScreenshotEditorInteractionView::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void ScreenshotEditorInteractionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt turns the second press of a double click into this event.
    press(event, 2);
}

void ScreenshotEditorInteractionView::press(QMouseEvent* event, int clickCount)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Focus first: an open text field loses it and commits before the press is handled.
    setFocus(Qt::MouseFocusReason);
    if (!m_model)
        return;
    m_model->pointerDown(event->position(), clickCount);
    showCursorAt(event->position());
}

void ScreenshotEditorInteractionView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_model)
        return;
    if (event->buttons() & Qt::LeftButton) {
        m_model->pointerDragged(event->position());
        showCursorAt(event->position());
    } else if (window()->isActiveWindow()) {
        showCursorAt(event->position());
    }
}

void ScreenshotEditorInteractionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model)
        return;
    m_model->pointerUp(event->position());
    // The model may have been released by what the release did.
    if (m_model)
        showCursorAt(event->position());
}

void ScreenshotEditorInteractionView::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void ScreenshotEditorInteractionView::showCursorAt(QPointF point)
{
    if (m_model)
        setCursor(m_model->cursor(point));
}

} // namespace vocapel
