#pragma once

#include <QPointer>
#include <QWidget>

namespace vocapel {

class ScreenshotEditorModel;

// The pointer surface laid exactly over the displayed image: left-button presses, drags and
// releases go to the editor model in the surface's own coordinates (canvas points, origin
// at the image's top-left), and the cursor is the one the model asks for. A press takes the
// keyboard focus first, so a text being typed commits before the model sees the click.
// The model is watched, not owned: once it is gone, events do nothing.
class ScreenshotEditorInteractionView : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotEditorInteractionView(
        ScreenshotEditorModel* model, QWidget* parent = nullptr);

    void setModel(ScreenshotEditorModel* model);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void press(QMouseEvent* event, int clickCount);
    void showCursorAt(QPointF point);

    QPointer<ScreenshotEditorModel> m_model;
};

} // namespace vocapel
