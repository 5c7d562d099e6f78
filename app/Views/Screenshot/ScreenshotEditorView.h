#pragma once

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vocapel {

class AppState;
class ScreenshotEditorCanvas;
class ScreenshotEditorKeyboardMonitor;
class ScreenshotEditorTextLabel;
class ScreenshotEditorToolbar;

// The whole content of the annotation editor window: the toolbar, the canvas and the
// 24-point status bar with the model's status line, over the background colour, with the
// editor's keyboard shortcuts. With a zoom state the toolbar and the status bar follow the
// program's text zoom (built again when it changes); the canvas never does.
class ScreenshotEditorView final : public QWidget {
    Q_OBJECT

public:
    ScreenshotEditorView(
        ScreenshotEditorModel& model, QPointer<AppState> zoomState, QWidget* parent = nullptr);

    // The current toolbar and status line (both are built again on a zoom change).
    ScreenshotEditorToolbar& toolbar() const;
    ScreenshotEditorCanvas& canvas() const { return *m_canvas; }
    QString statusText() const;

    static constexpr int statusBarHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The status bar: the model's status line at the left.
    QWidget* makeStatusBar(QWidget* parent);
    QWidget* zoomed(const QPointer<AppState>& zoomState,
        const std::function<QWidget*(QWidget* parent)>& factory);

    QPointer<ScreenshotEditorModel> m_model;
    QPointer<ScreenshotEditorToolbar> m_toolbar;
    ScreenshotEditorCanvas* m_canvas = nullptr;
    QPointer<ScreenshotEditorTextLabel> m_status;
    ScreenshotEditorKeyboardMonitor* m_keys = nullptr;
};

} // namespace vocapel
