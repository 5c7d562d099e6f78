#pragma once

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"

#include <QPointer>
#include <QScrollArea>

namespace vocapel {

class ScreenshotEditorInteractionView;

// The annotation editor's canvas: a scroll area over the capture with its marks as the
// model shows them, the selection's dashed outline and grips, the pointer surface and,
// while a text is typed, the text field. The image sits 12 points inside its content,
// which is at least as large as the canvas, centred. The canvas reports its size to the
// model. It never follows the text zoom.
class ScreenshotEditorCanvas final : public QScrollArea {
    Q_OBJECT

public:
    explicit ScreenshotEditorCanvas(ScreenshotEditorModel& model, QWidget* parent = nullptr);

    // Where the image's top-left corner lies in the canvas's content.
    QPoint imageOrigin() const;
    ScreenshotEditorInteractionView& interactionView() const { return *m_surface; }
    // The open text field, if any.
    ScreenshotAnnotationTextField* textField() const { return m_textField; }

    static constexpr int margin = 12;
    static constexpr QSize textFieldSize{240, 32};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Content;

    void refresh();
    void layoutContent();
    void updateTextField();
    void reportAvailableSize();

    QPointer<ScreenshotEditorModel> m_model;
    Content* m_content = nullptr;
    ScreenshotEditorInteractionView* m_surface = nullptr;
    QPointer<ScreenshotAnnotationTextField> m_textField;
};

} // namespace vocapel
