#include "Views/Screenshot/ScreenshotEditorCanvas.h"

#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "Views/Screenshot/ScreenshotEditorInteractionView.h"

#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

constexpr double handleSide = 10;

QSize ceilSize(QSizeF size)
{
    return {
        int(std::ceil(std::max(size.width(), 0.0))), int(std::ceil(std::max(size.height(), 0.0)))};
}

} // namespace

// The scrolled content: the background, the picture and the selection overlay, painted
// anew from the model each time; the pointer surface and the text field lie over it.
class ScreenshotEditorCanvas::Content final : public QWidget {
public:
    Content(ScreenshotEditorCanvas& canvas, QWidget* parent)
        : QWidget(parent)
        , m_canvas(canvas)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Color::mumoBackground.color(*this));
        const ScreenshotEditorModel* model = m_canvas.m_model;
        if (!model)
            return;
        const QRectF image(m_canvas.imageOrigin(), model->displayedSize());
        // Nearest pixel: zoomed-in pixels stay sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(
            image, AnnotationRenderer::render(model->baseImage(), model->previewItems()));
        if (const std::optional<Annotation> selected = model->selectedAnnotation())
            paintSelection(painter, *model, *selected, image.topLeft());
    }

private:
    void paintSelection(QPainter& painter, const ScreenshotEditorModel& model,
        const Annotation& selected, QPointF origin) const
    {
        const double factor = model.imageScale() > 0 ? model.zoom() / model.imageScale() : 0;
        const QRectF bounds = AnnotationRenderer::bounds(selected);
        const QSizeF size(
            std::max(bounds.width() * factor, 0.0), std::max(bounds.height() * factor, 0.0));
        QRectF outline(QPointF(), size);
        outline.moveCenter(origin + bounds.center() * factor);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = Color::mumoAccent.color(*this);
        QPen dashed(accent, 1);
        dashed.setDashPattern({4, 3});
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
        painter.setPen(QPen(accent, 1));
        painter.setBrush(AnnotationPalette::white.cgColor());
        for (const ScreenshotAnnotationHandlePosition& handle : model.selectionHandles()) {
            QRectF grip(0, 0, handleSide, handleSide);
            grip.moveCenter(origin + handle.point * factor);
            painter.drawEllipse(grip);
        }
    }

    ScreenshotEditorCanvas& m_canvas;
};

ScreenshotEditorCanvas::ScreenshotEditorCanvas(ScreenshotEditorModel& model, QWidget* parent)
    : QScrollArea(parent)
    , m_model(&model)
{
    setObjectName(QStringLiteral("screenshotEditorCanvas"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    m_content = new Content(*this, this);
    m_surface = new ScreenshotEditorInteractionView(&model, m_content);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    connect(&model, &ScreenshotEditorModel::changed, this, &ScreenshotEditorCanvas::refresh);
    refresh();
}

QPoint ScreenshotEditorCanvas::imageOrigin() const
{
    if (!m_model)
        return {margin, margin};
    const QSize image = ceilSize(m_model->displayedSize());
    return {std::max(margin, (m_content->width() - image.width()) / 2),
        std::max(margin, (m_content->height() - image.height()) / 2)};
}

void ScreenshotEditorCanvas::refresh()
{
    layoutContent();
    updateTextField();
    m_content->update();
}

void ScreenshotEditorCanvas::layoutContent()
{
    if (!m_model)
        return;
    const QSize image = ceilSize(m_model->displayedSize());
    const QSize needed = image + QSize(2 * margin, 2 * margin);
    // At least the canvas: a smaller image sits in the middle, a larger one scrolls. A scroll
    // bar takes its room from the other direction.
    QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = needed.width() > room.width();
    bool down = needed.height() > room.height();
    down = down || (across && needed.height() > room.height() - bar);
    across = across || (down && needed.width() > room.width() - bar);
    if (across)
        room.rheight() -= bar;
    if (down)
        room.rwidth() -= bar;
    const QSize content = needed.expandedTo(room);
    if (m_content->size() != content)
        m_content->resize(content);
    m_surface->setGeometry(QRect(imageOrigin(), image));
}

void ScreenshotEditorCanvas::updateTextField()
{
    if (!m_model)
        return;
    const ScreenshotEditorModel& model = *m_model;
    const bool wanted = model.textOrigin().has_value();
    if (m_textField && (!wanted || m_textField->editorID() != model.textEditorID())) {
        // The field may be the one reporting right now: it goes once that has returned.
        m_textField->hide();
        m_textField->deleteLater();
        m_textField = nullptr;
    }
    if (!wanted)
        return;
    if (!m_textField) {
        m_textField = new ScreenshotAnnotationTextField(
            model.textEditorID(), model.textInitialValue(), model.textInputColor(), m_content);
        m_textField->bindTo(*m_model);
        m_textField->resize(textFieldSize);
        m_textField->show();
    }
    m_textField->setColor(model.textInputColor());
    const double factor = model.imageScale() > 0 ? model.zoom() / model.imageScale() : 0;
    const QPointF at = QPointF(imageOrigin()) + *model.textOrigin() * factor;
    m_textField->move(int(std::lround(at.x())), int(std::lround(at.y())));
    m_textField->raise();
}

void ScreenshotEditorCanvas::reportAvailableSize()
{
    if (m_model)
        m_model->setCanvasAvailableSize(QSizeF(size()));
}

void ScreenshotEditorCanvas::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
    updateTextField();
    reportAvailableSize();
}

void ScreenshotEditorCanvas::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    reportAvailableSize();
}

} // namespace vocapel
