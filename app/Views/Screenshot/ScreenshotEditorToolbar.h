#pragma once

#include "Shell/Screenshot/Annotation/AnnotationColor.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorTool.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QSlider;

namespace vocapel {

class MumoButton;
class ScreenshotEditorColorSwatch;
class ScreenshotEditorSymbolButton;
class ScreenshotEditorTextLabel;

// The annotation editor's 48-point toolbar: the nine tools, the eight colours, the width
// slider with its value, undo and redo, and at the right the three exports. Each control
// calls one operation of the model and shows what the model holds. Any click on the toolbar
// first commits a text being typed. Fonts follow the text zoom it is built at.
class ScreenshotEditorToolbar final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotEditorToolbar(ScreenshotEditorModel& model, QWidget* parent = nullptr);

    ScreenshotEditorSymbolButton& toolButton(ScreenshotEditorTool tool) const;
    ScreenshotEditorColorSwatch& swatch(AnnotationColor color) const;
    QSlider& widthSlider() const { return *m_slider; }
    // "4 px"
    QString widthText() const;
    ScreenshotEditorSymbolButton& undoButton() const { return *m_undo; }
    ScreenshotEditorSymbolButton& redoButton() const { return *m_redo; }
    MumoButton& copyButton() const { return *m_copy; }
    MumoButton& saveButton() const { return *m_save; }
    MumoButton& copyAndSaveButton() const { return *m_copyAndSave; }

    // The symbol and the title of a tool.
    static QString symbol(ScreenshotEditorTool tool);
    static QString title(ScreenshotEditorTool tool);

    static constexpr int barHeight = 48;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void commitOpenText();

    QPointer<ScreenshotEditorModel> m_model;
    QList<ScreenshotEditorSymbolButton*> m_tools;
    QList<ScreenshotEditorColorSwatch*> m_swatches;
    QSlider* m_slider = nullptr;
    ScreenshotEditorTextLabel* m_widthLabel = nullptr;
    ScreenshotEditorSymbolButton* m_undo = nullptr;
    ScreenshotEditorSymbolButton* m_redo = nullptr;
    MumoButton* m_copy = nullptr;
    MumoButton* m_save = nullptr;
    MumoButton* m_copyAndSave = nullptr;
};

} // namespace vocapel
