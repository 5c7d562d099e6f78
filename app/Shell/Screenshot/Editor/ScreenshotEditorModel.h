#pragma once

#include "Settings/ScreenshotFormat.h"
#include "Shell/Screenshot/Annotation/AnnotationDocument.h"
#include "Shell/Screenshot/Editor/ScreenshotAnnotationHandle.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorInteraction.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorTool.h"
#include "Shell/Screenshot/ScreenshotEditorExportEvent.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class Clock;
class ScreenshotEditorExporting;

// The state and actions of one open annotation editor: tool, colour, width, zoom, the
// document with its history, the selection, the gesture and the text being typed, and the
// exports. Marks are kept in image pixels; pointer positions arrive in canvas points (origin
// at the image's top-left) and become pixels as p × imageScale ÷ zoom. A gesture (move,
// resize, width slider) is previewed outside the document and committed as one undo entry
// when it ends. Main thread only; `changed` follows every change of the observed fields.
class ScreenshotEditorModel : public QObject {
    Q_OBJECT

public:
    // `imageScale` is image pixels per image point (raised to 1); `zoom` canvas points per
    // image point; the template is normalised here. The exporter and the clock are shared
    // with the window that opens editors.
    ScreenshotEditorModel(QImage baseImage, double imageScale, double zoom, ScreenshotFormat format,
        const QString& filenameTemplate, std::shared_ptr<ScreenshotEditorExporting> exporter,
        std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~ScreenshotEditorModel() override;

    const QImage& baseImage() const { return m_baseImage; }
    double imageScale() const { return m_imageScale; }
    ScreenshotFormat format() const { return m_format; }
    const QString& filenameTemplate() const { return m_filenameTemplate; }

    // Observed fields.
    const AnnotationDocument& document() const { return m_document; }
    ScreenshotEditorTool tool() const { return m_tool; }
    AnnotationColor color() const { return m_color; }
    double lineWidth() const { return m_lineWidth; }
    double zoom() const { return m_zoom; }
    std::optional<QPointF> dragStart() const { return m_dragStart; }
    std::optional<QPointF> dragEnd() const { return m_dragEnd; }
    const QList<QPointF>& penPoints() const { return m_penPoints; }
    // Present exactly while a text field is open.
    std::optional<QPointF> textOrigin() const { return m_textOrigin; }
    const QString& textInitialValue() const { return m_textInitialValue; }
    const QString& pendingTextValue() const { return m_pendingTextValue; }
    AnnotationColor textInputColor() const { return m_textInputColor; }
    // Names the open text field; a new one each time a field opens.
    QUuid textEditorID() const { return m_textEditorID; }
    std::optional<qsizetype> selectedIndex() const { return m_selectedIndex; }
    const std::optional<Annotation>& interactionPreview() const { return m_interactionPreview; }
    bool exported() const { return m_exported; }

    const std::optional<ScreenshotEditorInteraction>& interaction() const { return m_interaction; }
    QSizeF canvasAvailableSize() const { return m_canvasAvailableSize; }

    // What the canvas shows: the items with the gesture's preview in place of the selected
    // one, then the stroke or shape being drawn.
    QList<Annotation> previewItems() const;
    std::optional<Annotation> selectedAnnotation() const;
    // The selection's grips in image pixels: the ends of an arrow or line, else eight on its
    // box.
    QList<ScreenshotAnnotationHandlePosition> selectionHandles() const;
    // The image's size on the canvas, in points.
    QSizeF displayedSize() const;
    // "2880 × 1800 px ／ 50%"
    QString statusText() const;
    // There are marks that were never exported since their last change.
    bool needsCloseConfirmation() const;

    // Pointer, in canvas points. A press first commits an open text.
    void pointerDown(QPointF point, int clickCount);
    void pointerDragged(QPointF point);
    void pointerUp(QPointF point);
    // The cursor for a position: closed hand while moving, cross over handles and for
    // drawing, open hand over a mark that can be picked up, else the arrow.
    Qt::CursorShape cursor(QPointF point) const;

    // Toolbar and keys. Each of the first four commits an open text first.
    void selectTool(ScreenshotEditorTool tool);
    void selectColor(AnnotationColor color);
    void setLineWidth(double value);
    // True when the width slider's drag begins, false when it ends: the whole drag is one
    // undo entry.
    void lineWidthEditingChanged(bool editing);
    void undo();
    void redo();
    void removeSelection();
    // Offsets in pixels; one undo entry per call.
    void moveSelection(double dx, double dy);
    void clearSelection();
    void fitToWindow();
    void setZoom(double zoom);
    void setCanvasAvailableSize(QSizeF size);

    // The text field's reports, ignored unless `editorID` names the open field.
    void updatePendingText(const QString& text, const QUuid& editorID);
    void commitText(const QString& text, const QUuid& editorID);
    void cancelText(const QUuid& editorID);
    // Ends the open text with `text`: blank text adds nothing or deletes the re-edited mark.
    void commitCurrentText(const QString& text);
    // Commits the open text with what was typed so far; nothing without an open field.
    void commitOpenText();

    // Render the marks over the capture and export it. On success `exportCompleted` and then
    // `closeRequested` are the last things emitted; the model may be released from their
    // handlers only with deleteLater(). A failure reports its description and keeps the
    // editor open.
    void copy();
    void saveToDesktop();
    void copyAndSave();

signals:
    void changed();
    void exportCompleted(ScreenshotEditorExportEvent event);
    void errorReported(const QString& description);
    void closeRequested();

private:
    QPointF toPixel(QPointF canvas) const;
    QPointF toCanvas(QPointF pixel) const;
    double derivedWidth() const;
    bool isValidIndex(std::optional<qsizetype> index) const;
    std::optional<qsizetype> annotationIndex(QPointF pixel) const;
    std::optional<ScreenshotAnnotationHandle> handle(QPointF canvas) const;
    std::optional<Annotation> annotation(QPointF from, QPointF to) const;

    void beginMoving(qsizetype index, QPointF pixel);
    bool beginEditingText(qsizetype index);
    void beginNewText(QPointF pixel);
    void appendPenPoint(QPointF pixel);
    void finishDrawing(QPointF pixel);
    void clearDrag();
    void resetText();
    void commitOpenTextQuietly();
    void replaceItem(qsizetype index, const Annotation& annotation);
    void restoreItems(QList<QList<Annotation>>& from, QList<QList<Annotation>>& to);
    // Reports the export's failure, or nothing when it succeeded.
    std::optional<QString> tryExport(const std::function<void()>& step);
    void finishExport(ScreenshotEditorExportEvent event);

    QImage m_baseImage;
    double m_imageScale = 1;
    ScreenshotFormat m_format;
    QString m_filenameTemplate;
    std::shared_ptr<ScreenshotEditorExporting> m_exporter;
    std::shared_ptr<const Clock> m_clock;

    AnnotationDocument m_document;
    ScreenshotEditorTool m_tool = ScreenshotEditorTool::select;
    AnnotationColor m_color = AnnotationColor::rose;
    double m_lineWidth = 4;
    double m_zoom = 1;
    std::optional<QPointF> m_dragStart;
    std::optional<QPointF> m_dragEnd;
    QList<QPointF> m_penPoints;
    std::optional<QPointF> m_textOrigin;
    QString m_textInitialValue;
    QString m_pendingTextValue;
    AnnotationColor m_textInputColor = AnnotationColor::rose;
    QUuid m_textEditorID = QUuid::createUuid();
    std::optional<qsizetype> m_selectedIndex;
    std::optional<Annotation> m_interactionPreview;
    bool m_exported = false;

    QSizeF m_canvasAvailableSize;
    std::optional<ScreenshotEditorInteraction> m_interaction;
    std::optional<qsizetype> m_textEditingIndex;
    bool m_isEditingLineWidth = false;
    std::optional<qsizetype> m_widthEditingIndex;
};

} // namespace vocapel
