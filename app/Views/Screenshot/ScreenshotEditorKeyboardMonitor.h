#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace vocapel {

class ScreenshotEditorModel;

// The editor's keyboard shortcuts. An empty, hidden child of the editor view that watches
// the application's key presses while it exists, acting only on those sent to widgets of
// its own window. Ctrl+Z / Ctrl+Shift+Z undo and redo even while a text is typed;
// Ctrl+= (+), Ctrl+− and Ctrl+0 zoom in quarter steps between 0.25 and 4 and Ctrl+9 fits
// the window, unless a text is typed; otherwise Delete/Backspace remove and the arrows move
// the selection (10 px with Shift), Escape clears it and V picks the select tool. Every key
// it takes also claims the shortcut override, so no shortcut of the window acts instead.
class ScreenshotEditorKeyboardMonitor : public QWidget {
    Q_OBJECT

public:
    ScreenshotEditorKeyboardMonitor(ScreenshotEditorModel* model, QWidget* editorView);
    ~ScreenshotEditorKeyboardMonitor() override;

    void setModel(ScreenshotEditorModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Action = std::function<void(ScreenshotEditorModel&)>;
    // What the key does, or nothing when it passes on to normal dispatch.
    static Action action(const QKeyEvent& key, const ScreenshotEditorModel& model);

    QPointer<ScreenshotEditorModel> m_model;
};

} // namespace vocapel
