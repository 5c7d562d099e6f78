// The pointer gestures of the editor model: pressing, dragging and releasing over the
// canvas, and the cursor each position asks for.
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include "Shell/Screenshot/Annotation/AnnotationHitTest.h"
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"

#include <QLineF>
#include <cmath>

namespace vocapel {

namespace {

// A press and release closer than this is a click, not a drawn shape.
constexpr double minimumDrawDistance = 4;
// A side dragged by a handle stops this far short of the opposite side.
constexpr double minimumResizedSide = 4;
// How near a handle the pointer must be, in canvas points on each axis.
constexpr double handleReach = 5;

bool isTwoPointMark(const Annotation& annotation)
{
    return annotation.as<ArrowMark>() || annotation.as<LineMark>();
}

// The box after dragging `handle` to `point`: the opposite side is the anchor.
QRectF resizedBounds(const QRectF& bounds, ScreenshotAnnotationHandle handle, QPointF point)
{
    using H = ScreenshotAnnotationHandle;
    const QRectF box = bounds.normalized();
    double minX = box.left();
    double maxX = box.right();
    double minY = box.top();
    double maxY = box.bottom();
    if (handle == H::topRight || handle == H::right || handle == H::bottomRight)
        maxX = std::max(point.x(), minX + minimumResizedSide);
    if (handle == H::topLeft || handle == H::bottomLeft || handle == H::left)
        minX = std::min(point.x(), maxX - minimumResizedSide);
    if (handle == H::bottomRight || handle == H::bottom || handle == H::bottomLeft)
        maxY = std::max(point.y(), minY + minimumResizedSide);
    if (handle == H::topLeft || handle == H::top || handle == H::topRight)
        minY = std::min(point.y(), maxY - minimumResizedSide);
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// The arrow or line with one end put at `point`.
Annotation withEnd(const Annotation& annotation, ScreenshotAnnotationHandle handle, QPointF point)
{
    return std::visit(
        [handle, point](auto mark) -> Annotation {
            using Mark = decltype(mark);
            if constexpr (std::is_same_v<Mark, ArrowMark> || std::is_same_v<Mark, LineMark>) {
                if (handle == ScreenshotAnnotationHandle::start)
                    mark.from = point;
                else
                    mark.to = point;
            }
            return mark;
        },
        annotation.kind);
}

} // namespace

// ---- Coordinates and lookups ----

QPointF ScreenshotEditorModel::toPixel(QPointF canvas) const
{
    if (m_zoom <= 0)
        return QPointF(0, 0);
    return canvas * m_imageScale / m_zoom;
}

QPointF ScreenshotEditorModel::toCanvas(QPointF pixel) const
{
    return pixel * m_zoom / m_imageScale;
}

std::optional<qsizetype> ScreenshotEditorModel::annotationIndex(QPointF pixel) const
{
    // Pixels per canvas point, so the hit tolerance is the same on screen at every zoom.
    const double scale = m_zoom > 0 ? m_imageScale / m_zoom : m_imageScale;
    return AnnotationHitTest::index(m_document.items, pixel, scale);
}

QList<ScreenshotAnnotationHandlePosition> ScreenshotEditorModel::selectionHandles() const
{
    using H = ScreenshotAnnotationHandle;
    const std::optional<Annotation> selected = selectedAnnotation();
    if (!selected)
        return {};
    if (const auto* arrow = selected->as<ArrowMark>())
        return {{H::start, arrow->from}, {H::end, arrow->to}};
    if (const auto* line = selected->as<LineMark>())
        return {{H::start, line->from}, {H::end, line->to}};
    const QRectF box = AnnotationRenderer::bounds(*selected);
    const double midX = box.left() + box.width() / 2;
    const double midY = box.top() + box.height() / 2;
    return {
        {H::topLeft, QPointF(box.left(), box.top())},
        {H::top, QPointF(midX, box.top())},
        {H::topRight, QPointF(box.right(), box.top())},
        {H::right, QPointF(box.right(), midY)},
        {H::bottomRight, QPointF(box.right(), box.bottom())},
        {H::bottom, QPointF(midX, box.bottom())},
        {H::bottomLeft, QPointF(box.left(), box.bottom())},
        {H::left, QPointF(box.left(), midY)},
    };
}

std::optional<ScreenshotAnnotationHandle> ScreenshotEditorModel::handle(QPointF canvas) const
{
    for (const ScreenshotAnnotationHandlePosition& position : selectionHandles()) {
        const QPointF shown = toCanvas(position.point);
        if (std::abs(shown.x() - canvas.x()) <= handleReach
            && std::abs(shown.y() - canvas.y()) <= handleReach)
            return position.handle;
    }
    return std::nullopt;
}

std::optional<Annotation> ScreenshotEditorModel::annotation(QPointF from, QPointF to) const
{
    const double width = derivedWidth();
    const QRectF box(std::min(from.x(), to.x()), std::min(from.y(), to.y()),
        std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    const bool samePoint = from.x() == to.x() && from.y() == to.y();
    const bool emptyBox = box.width() == 0 || box.height() == 0;
    switch (m_tool) {
    case ScreenshotEditorTool::arrow:
        return samePoint ? std::nullopt
                         : std::optional<Annotation>(ArrowMark{from, to, m_color, width});
    case ScreenshotEditorTool::line:
        return samePoint ? std::nullopt
                         : std::optional<Annotation>(LineMark{from, to, m_color, width});
    case ScreenshotEditorTool::rectangle:
        return emptyBox ? std::nullopt : std::optional<Annotation>(RectMark{box, m_color, width});
    case ScreenshotEditorTool::ellipse:
        return emptyBox ? std::nullopt
                        : std::optional<Annotation>(EllipseMark{box, m_color, width});
    case ScreenshotEditorTool::mosaic:
        return emptyBox ? std::nullopt
                        : std::optional<Annotation>(MosaicMark{box, 12 * m_imageScale});
    case ScreenshotEditorTool::fill:
        return emptyBox ? std::nullopt : std::optional<Annotation>(FillMark{box, m_color});
    case ScreenshotEditorTool::select:
    case ScreenshotEditorTool::pen:
    case ScreenshotEditorTool::text:
        break;
    }
    return std::nullopt;
}

// ---- Press ----

void ScreenshotEditorModel::pointerDown(QPointF point, int clickCount)
{
    commitOpenTextQuietly();
    const QPointF pixel = toPixel(point);
    const std::optional<qsizetype> hit = annotationIndex(pixel);
    const bool picksText
        = m_tool == ScreenshotEditorTool::select || m_tool == ScreenshotEditorTool::text;

    if (clickCount > 1 && hit && picksText && beginEditingText(*hit)) {
        m_interaction.reset();
        m_interactionPreview.reset();
        emit changed();
        return;
    }

    if (const std::optional<ScreenshotAnnotationHandle> grip = handle(point);
        grip && isValidIndex(m_selectedIndex)) {
        const Annotation item = m_document.items[*m_selectedIndex];
        m_interaction = ScreenshotEditorResizing{
            *m_selectedIndex, item, AnnotationRenderer::bounds(item), *grip};
        m_interactionPreview = item;
        emit changed();
        return;
    }

    switch (m_tool) {
    case ScreenshotEditorTool::select:
        if (hit)
            beginMoving(*hit, pixel);
        else
            clearSelection();
        break;
    case ScreenshotEditorTool::text:
        if (hit) {
            beginMoving(*hit, pixel);
        } else {
            clearSelection();
            beginNewText(pixel);
        }
        break;
    default:
        if (m_tool != ScreenshotEditorTool::pen && hit && hit == m_selectedIndex) {
            beginMoving(*hit, pixel);
            break;
        }
        clearSelection();
        m_interaction = ScreenshotEditorDrawing{};
        m_dragStart = pixel;
        m_dragEnd = pixel;
        if (m_tool == ScreenshotEditorTool::pen)
            appendPenPoint(pixel);
        break;
    }
    emit changed();
}

void ScreenshotEditorModel::beginMoving(qsizetype index, QPointF pixel)
{
    if (!isValidIndex(index))
        return;
    const Annotation item = m_document.items[index];
    m_selectedIndex = index;
    m_interactionPreview = item;
    m_interaction = ScreenshotEditorMoving{index, item, pixel};
}

bool ScreenshotEditorModel::beginEditingText(qsizetype index)
{
    if (!isValidIndex(index))
        return false;
    const auto* text = m_document.items[index].as<TextMark>();
    if (!text)
        return false;
    m_selectedIndex = index;
    m_textEditingIndex = index;
    m_textInitialValue = text->string;
    m_pendingTextValue = text->string;
    m_textInputColor = text->color;
    m_textEditorID = QUuid::createUuid();
    m_textOrigin = text->origin;
    return true;
}

void ScreenshotEditorModel::beginNewText(QPointF pixel)
{
    m_textEditingIndex.reset();
    m_textInitialValue.clear();
    m_pendingTextValue.clear();
    m_textInputColor = m_color;
    m_textEditorID = QUuid::createUuid();
    m_textOrigin = pixel;
}

void ScreenshotEditorModel::appendPenPoint(QPointF pixel)
{
    if (!m_penPoints.isEmpty() && QLineF(m_penPoints.last(), pixel).length() < 1)
        return;
    if (m_penPoints.isEmpty())
        m_dragStart = pixel;
    m_penPoints.append(pixel);
    m_dragEnd = pixel;
}

// ---- Drag ----

void ScreenshotEditorModel::pointerDragged(QPointF point)
{
    if (!m_interaction)
        return;
    const QPointF pixel = toPixel(point);
    if (const auto* moving = std::get_if<ScreenshotEditorMoving>(&*m_interaction)) {
        m_interactionPreview = moving->original.translated(pixel - moving->start);
    } else if (const auto* resizing = std::get_if<ScreenshotEditorResizing>(&*m_interaction)) {
        if (isTwoPointMark(resizing->original))
            m_interactionPreview = withEnd(resizing->original, resizing->handle, pixel);
        else
            m_interactionPreview = resizing->original.resized(
                resizing->oldBounds, resizedBounds(resizing->oldBounds, resizing->handle, pixel));
    } else if (m_tool == ScreenshotEditorTool::pen) {
        appendPenPoint(pixel);
    } else {
        m_dragEnd = pixel;
    }
    emit changed();
}

// ---- Release ----

void ScreenshotEditorModel::pointerUp(QPointF point)
{
    if (!m_interaction)
        return;
    const QPointF pixel = toPixel(point);
    if (std::holds_alternative<ScreenshotEditorDrawing>(*m_interaction)) {
        finishDrawing(pixel);
        emit changed();
        return;
    }
    const auto [index, original] = std::visit(
        [](const auto& gesture) -> std::pair<qsizetype, std::optional<Annotation>> {
            if constexpr (std::is_same_v<std::decay_t<decltype(gesture)>, ScreenshotEditorDrawing>)
                return {0, std::nullopt};
            else
                return {gesture.index, gesture.original};
        },
        *m_interaction);
    // One undo entry for the whole gesture, none when the mark ends where it began.
    if (m_interactionPreview && original && isValidIndex(index)
        && !(*m_interactionPreview == *original))
        replaceItem(index, *m_interactionPreview);
    m_selectedIndex = isValidIndex(index) ? std::optional<qsizetype>(index) : std::nullopt;
    m_interaction.reset();
    m_interactionPreview.reset();
    clearDrag();
    emit changed();
}

void ScreenshotEditorModel::finishDrawing(QPointF pixel)
{
    if (m_tool == ScreenshotEditorTool::pen) {
        appendPenPoint(pixel);
        if (m_penPoints.size() > 1) {
            m_document.add(PenMark{m_penPoints, m_color, derivedWidth()});
            m_selectedIndex = m_document.items.size() - 1;
            m_exported = false;
        }
    } else if (m_dragStart) {
        m_dragEnd = pixel;
        if (QLineF(*m_dragStart, pixel).length() >= minimumDrawDistance) {
            if (std::optional<Annotation> shape = annotation(*m_dragStart, pixel)) {
                m_document.add(*shape);
                m_selectedIndex = m_document.items.size() - 1;
                m_exported = false;
            }
        } else {
            // Too short for a shape: the press was a click on whatever lies under it.
            m_selectedIndex = annotationIndex(pixel);
        }
    }
    m_interaction.reset();
    m_interactionPreview.reset();
    clearDrag();
}

void ScreenshotEditorModel::clearDrag()
{
    m_dragStart.reset();
    m_dragEnd.reset();
    m_penPoints.clear();
}

// ---- Cursor ----

Qt::CursorShape ScreenshotEditorModel::cursor(QPointF point) const
{
    if (m_interaction && std::holds_alternative<ScreenshotEditorMoving>(*m_interaction))
        return Qt::ClosedHandCursor;
    if ((m_interaction && std::holds_alternative<ScreenshotEditorResizing>(*m_interaction))
        || handle(point))
        return Qt::CrossCursor;
    const std::optional<qsizetype> hit = annotationIndex(toPixel(point));
    if (hit && hit == m_selectedIndex && m_tool != ScreenshotEditorTool::pen)
        return Qt::OpenHandCursor;
    if (m_tool != ScreenshotEditorTool::select && m_tool != ScreenshotEditorTool::text)
        return Qt::CrossCursor;
    if (hit)
        return Qt::OpenHandCursor;
    return m_tool == ScreenshotEditorTool::select ? Qt::ArrowCursor : Qt::CrossCursor;
}

} // namespace vocapel
