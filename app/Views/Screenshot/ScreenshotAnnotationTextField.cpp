#include "Views/Screenshot/ScreenshotAnnotationTextField.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace vocapel {

ScreenshotAnnotationTextField::ScreenshotAnnotationTextField(
    const QUuid& editorID, const QString& initialValue, AnnotationColor color, QWidget* parent)
    : QLineEdit(initialValue, parent)
    , m_editorID(editorID)
{
    setObjectName(QStringLiteral("screenshotAnnotationText"));
    setFont(MumoFont::screenshotEditorTextNSFont());
    setColor(color);
    connect(this, &QLineEdit::textChanged, this,
        [this](const QString& text) { emit pendingTextChanged(text, m_editorID); });
    // Made inside a view update, the field is put into its window only afterwards.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void ScreenshotAnnotationTextField::setColor(AnnotationColor color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, rgb(color).cgColor());
    setPalette(colors);
}

void ScreenshotAnnotationTextField::bindTo(ScreenshotEditorModel& model)
{
    // The model is the context: once it is gone the reports reach nothing.
    connect(this, &ScreenshotAnnotationTextField::pendingTextChanged, &model,
        &ScreenshotEditorModel::updatePendingText);
    connect(this, &ScreenshotAnnotationTextField::commitRequested, &model,
        &ScreenshotEditorModel::commitText);
    connect(this, &ScreenshotAnnotationTextField::cancelRequested, &model,
        &ScreenshotEditorModel::cancelText);
}

void ScreenshotAnnotationTextField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit commitRequested(text(), m_editorID);
        return;
    case Qt::Key_Escape:
        event->accept();
        emit cancelRequested(m_editorID);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ScreenshotAnnotationTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The field's own context menu takes the focus for a moment; the edit goes on.
    if (event->reason() != Qt::PopupFocusReason)
        emit commitRequested(text(), m_editorID);
}

} // namespace vocapel
