#include "Views/Kit/Controls/MumoTextEditor.h"

#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoEnvironment.h"

namespace vocapel {

MumoTextEditor::MumoTextEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Only the text is drawn; a style sheet would also cut the editor and its scroll bars
    // off from the window's palette.
    viewport()->setAutoFillBackground(false);
}

void MumoTextEditor::paintEvent(QPaintEvent* event)
{
    // The appearance is the window's and may change at any time: follow it when drawing.
    const QColor text = MumoEnvironment::foreground(*this).color(*this);
    if (palette().color(QPalette::Text) != text) {
        // Only the text colour is the editor's own; every other role stays the window's.
        QPalette own;
        own.setColor(QPalette::Text, text);
        setPalette(own);
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace vocapel
