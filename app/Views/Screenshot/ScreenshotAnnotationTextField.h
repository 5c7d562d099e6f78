#pragma once

#include "Shell/Screenshot/Annotation/AnnotationColor.h"

#include <QLineEdit>
#include <QUuid>

namespace vocapel {

class ScreenshotEditorModel;

// The in-place field of one text being typed on the editor's canvas, in the editor's fixed
// text font and the mark's colour. It takes the focus one event-loop turn after it is made
// (once it sits in its window). Every report carries the id of the edit it was opened for,
// so a late report of a replaced field is ignored by the model. Return commits (no line
// break), Escape cancels, and losing the focus commits.
class ScreenshotAnnotationTextField : public QLineEdit {
    Q_OBJECT

public:
    ScreenshotAnnotationTextField(const QUuid& editorID, const QString& initialValue,
        AnnotationColor color, QWidget* parent = nullptr);

    QUuid editorID() const { return m_editorID; }
    // Only the colour follows later updates; the typed text is never reset by them.
    void setColor(AnnotationColor color);
    // Sends the reports to the model's text operations for as long as the model exists.
    void bindTo(ScreenshotEditorModel& model);

signals:
    void pendingTextChanged(const QString& text, const QUuid& editorID);
    void commitRequested(const QString& text, const QUuid& editorID);
    void cancelRequested(const QUuid& editorID);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QUuid m_editorID;
};

} // namespace vocapel
