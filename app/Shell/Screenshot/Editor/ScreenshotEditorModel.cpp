#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include "Foundation/Clock.h"
#include "Foundation/LocalizedError.h"
#include "Settings/ScreenshotFilename.h"
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"
#include "Shell/Screenshot/ScreenshotEditorExporting.h"

#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

// The mark in another colour; a mosaic has none.
Annotation recolored(const Annotation& annotation, AnnotationColor color)
{
    return std::visit(
        [color](auto mark) -> Annotation {
            if constexpr (!std::is_same_v<decltype(mark), MosaicMark>)
                mark.color = color;
            return mark;
        },
        annotation.kind);
}

// The mark with another stroke width; text, mosaic and fill have none.
Annotation rewidthed(const Annotation& annotation, double width)
{
    return std::visit(
        [width](auto mark) -> Annotation {
            using Mark = decltype(mark);
            if constexpr (
                std::is_same_v<Mark,
                    PenMark> || std::is_same_v<Mark, ArrowMark> || std::is_same_v<Mark, LineMark> || std::is_same_v<Mark, RectMark> || std::is_same_v<Mark, EllipseMark>)
                mark.width = width;
            return mark;
        },
        annotation.kind);
}

} // namespace

ScreenshotEditorModel::ScreenshotEditorModel(QImage baseImage, double imageScale, double zoom,
    ScreenshotFormat format, const QString& filenameTemplate,
    std::shared_ptr<ScreenshotEditorExporting> exporter, std::shared_ptr<const Clock> clock,
    QObject* parent)
    : QObject(parent)
    , m_baseImage(std::move(baseImage))
    , m_imageScale(std::max(imageScale, 1.0))
    , m_format(format)
    , m_filenameTemplate(ScreenshotFilename::normalizedTemplate(filenameTemplate))
    , m_exporter(std::move(exporter))
    , m_clock(std::move(clock))
    , m_zoom(zoom)
{
    m_document.imageSize = QSizeF(m_baseImage.width(), m_baseImage.height());
}

ScreenshotEditorModel::~ScreenshotEditorModel() = default;

// ---- Derived values ----

QList<Annotation> ScreenshotEditorModel::previewItems() const
{
    QList<Annotation> items = m_document.items;
    if (m_interactionPreview && isValidIndex(m_selectedIndex))
        items[*m_selectedIndex] = *m_interactionPreview;
    if (m_tool == ScreenshotEditorTool::pen && m_penPoints.size() > 1) {
        items.append(PenMark{m_penPoints, m_color, derivedWidth()});
    } else if (m_dragStart && m_dragEnd) {
        if (std::optional<Annotation> shape = annotation(*m_dragStart, *m_dragEnd))
            items.append(*shape);
    }
    return items;
}

std::optional<Annotation> ScreenshotEditorModel::selectedAnnotation() const
{
    if (!isValidIndex(m_selectedIndex))
        return std::nullopt;
    if (m_interactionPreview)
        return m_interactionPreview;
    return m_document.items[*m_selectedIndex];
}

QSizeF ScreenshotEditorModel::displayedSize() const
{
    return QSizeF(
        m_baseImage.width() / m_imageScale * m_zoom, m_baseImage.height() / m_imageScale * m_zoom);
}

QString ScreenshotEditorModel::statusText() const
{
    return QStringLiteral("%1 × %2 px ／ %3%")
        .arg(m_baseImage.width())
        .arg(m_baseImage.height())
        .arg(std::lround(m_zoom * 100));
}

bool ScreenshotEditorModel::needsCloseConfirmation() const
{
    return !m_document.items.isEmpty() && !m_exported;
}

// ---- Tool, colour and width ----

void ScreenshotEditorModel::selectTool(ScreenshotEditorTool tool)
{
    commitOpenTextQuietly();
    m_tool = tool;
    emit changed();
}

void ScreenshotEditorModel::selectColor(AnnotationColor color)
{
    commitOpenTextQuietly();
    m_color = color;
    if (isValidIndex(m_selectedIndex)) {
        const Annotation& item = m_document.items[*m_selectedIndex];
        const Annotation result = recolored(item, color);
        if (!(result == item)) {
            replaceItem(*m_selectedIndex, result);
            m_interactionPreview.reset();
        }
    }
    emit changed();
}

void ScreenshotEditorModel::setLineWidth(double value)
{
    commitOpenTextQuietly();
    m_lineWidth = value;
    if (isValidIndex(m_selectedIndex)) {
        const Annotation& item = m_document.items[*m_selectedIndex];
        const Annotation result = rewidthed(item, derivedWidth());
        if (m_isEditingLineWidth) {
            m_interactionPreview = result;
            m_widthEditingIndex = m_selectedIndex;
        } else if (!(result == item)) {
            replaceItem(*m_selectedIndex, result);
        }
    }
    emit changed();
}

void ScreenshotEditorModel::lineWidthEditingChanged(bool editing)
{
    commitOpenTextQuietly();
    m_isEditingLineWidth = editing;
    if (!editing) {
        if (isValidIndex(m_widthEditingIndex) && m_interactionPreview
            && !(*m_interactionPreview == m_document.items[*m_widthEditingIndex]))
            replaceItem(*m_widthEditingIndex, *m_interactionPreview);
        m_widthEditingIndex.reset();
        m_interactionPreview.reset();
    }
    emit changed();
}

// ---- Selection edits ----

void ScreenshotEditorModel::removeSelection()
{
    if (!isValidIndex(m_selectedIndex))
        return;
    m_document.remove(*m_selectedIndex);
    m_selectedIndex.reset();
    m_interactionPreview.reset();
    // A move or resize held by the pointer names the removed mark by its index, which may now
    // be another mark's: the rest of that gesture must change nothing.
    if (m_interaction && !std::holds_alternative<ScreenshotEditorDrawing>(*m_interaction))
        m_interaction.reset();
    m_exported = false;
    emit changed();
}

void ScreenshotEditorModel::moveSelection(double dx, double dy)
{
    if (!isValidIndex(m_selectedIndex))
        return;
    replaceItem(*m_selectedIndex, m_document.items[*m_selectedIndex].translated(QPointF(dx, dy)));
    emit changed();
}

void ScreenshotEditorModel::clearSelection()
{
    m_selectedIndex.reset();
    m_interactionPreview.reset();
    m_interaction.reset();
    clearDrag();
    emit changed();
}

// ---- Undo and redo ----

void ScreenshotEditorModel::undo()
{
    commitOpenTextQuietly();
    restoreItems(m_document.undoStack, m_document.redoStack);
    emit changed();
}

void ScreenshotEditorModel::redo()
{
    commitOpenTextQuietly();
    restoreItems(m_document.redoStack, m_document.undoStack);
    emit changed();
}

void ScreenshotEditorModel::restoreItems(
    QList<QList<Annotation>>& from, QList<QList<Annotation>>& to)
{
    if (from.isEmpty())
        return;
    QList<Annotation> items = from.takeLast();
    to.append(m_document.items);
    m_document.items = std::move(items);
    m_exported = false;
    clearSelection();
}

// ---- Zoom ----

void ScreenshotEditorModel::fitToWindow()
{
    const double width = m_baseImage.width() / m_imageScale;
    const double height = m_baseImage.height() / m_imageScale;
    const QSizeF available = m_canvasAvailableSize;
    if (width > 0 && height > 0 && available.width() > 0 && available.height() > 0)
        m_zoom = std::clamp(
            std::min(available.width() / width, available.height() / height), 0.25, 1.0);
    else
        m_zoom = 1;
    emit changed();
}

void ScreenshotEditorModel::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    emit changed();
}

void ScreenshotEditorModel::setCanvasAvailableSize(QSizeF size)
{
    m_canvasAvailableSize = size;
}

// ---- Exports ----

void ScreenshotEditorModel::copy()
{
    commitOpenTextQuietly();
    const QImage image = AnnotationRenderer::render(m_baseImage, m_document.items);
    if (std::optional<QString> error = tryExport([&] { m_exporter->copy(image); })) {
        emit changed();
        emit errorReported(*error);
        return;
    }
    finishExport(ScreenshotEditorExportEvent::copied);
}

void ScreenshotEditorModel::saveToDesktop()
{
    commitOpenTextQuietly();
    const QImage image = AnnotationRenderer::render(m_baseImage, m_document.items);
    const QDateTime date = m_clock->currentDate();
    if (std::optional<QString> error
        = tryExport([&] { m_exporter->save(image, m_format, m_filenameTemplate, date); })) {
        emit changed();
        emit errorReported(*error);
        return;
    }
    finishExport(ScreenshotEditorExportEvent::saved);
}

void ScreenshotEditorModel::copyAndSave()
{
    commitOpenTextQuietly();
    const QImage image = AnnotationRenderer::render(m_baseImage, m_document.items);
    std::optional<QString> error = tryExport([&] { m_exporter->copy(image); });
    if (!error) {
        const QDateTime date = m_clock->currentDate();
        error = tryExport([&] { m_exporter->save(image, m_format, m_filenameTemplate, date); });
    }
    if (error) {
        emit changed();
        emit errorReported(*error);
        return;
    }
    finishExport(ScreenshotEditorExportEvent::copiedAndSaved);
}

std::optional<QString> ScreenshotEditorModel::tryExport(const std::function<void()>& step)
{
    try {
        step();
        return std::nullopt;
    } catch (const LocalizedError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

void ScreenshotEditorModel::finishExport(ScreenshotEditorExportEvent event)
{
    m_exported = true;
    emit changed();
    emit exportCompleted(event);
    // The owner may release the model from here on: nothing of it is touched after this.
    emit closeRequested();
}

// ---- Helpers ----

double ScreenshotEditorModel::derivedWidth() const
{
    // std::round takes halves away from zero.
    return std::round(m_lineWidth) * m_imageScale;
}

bool ScreenshotEditorModel::isValidIndex(std::optional<qsizetype> index) const
{
    return index && *index >= 0 && *index < m_document.items.size();
}

void ScreenshotEditorModel::replaceItem(qsizetype index, const Annotation& annotation)
{
    m_document.replace(index, annotation);
    m_exported = false;
}

} // namespace vocapel
