#include "Views/MumoTextEditor.h"

#include "Views/MumoColorToken.h"
#include "Views/MumoEnvironment.h"

namespace vocapel {

MumoTextEditor::MumoTextEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
}

void MumoTextEditor::paintEvent(QPaintEvent* event)
{
    // The appearance is the window's and may change at any time: follow it when drawing.
    const QColor text = MumoEnvironment::foreground(*this).color(*this);
    if (viewport()->palette().color(QPalette::Text) != text) {
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Text, text);
        viewport()->setPalette(palette);
        setPalette(palette);
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace vocapel
