// One repaint of the annotation editor's canvas (the marks rendered over a 2880×1800
// capture and drawn scaled to the window) against one QImage::copy() of the capture, timed
// in the same run. The canvas repaints on every pointer movement while drawing, so a
// repaint may cost at most 1.5 times what rendering the same ten marks costs.
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorWindowSizing.h"
#include "Views/Screenshot/ScreenshotEditorCanvas.h"

#include "BenchTiming.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 15;
constexpr double limit = 1.5;

QImage capture()
{
    QImage image(2880, 1800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    image.setDevicePixelRatio(2);
    return image;
}

// Ten marks made as a user makes them: drags on the canvas with each tool in turn.
void drawTenMarks(ScreenshotEditorModel& model)
{
    const ScreenshotEditorTool tools[] = {ScreenshotEditorTool::pen, ScreenshotEditorTool::arrow,
        ScreenshotEditorTool::line, ScreenshotEditorTool::rectangle, ScreenshotEditorTool::ellipse,
        ScreenshotEditorTool::fill};
    for (int i = 0; i < 9; ++i) {
        model.selectTool(tools[i % 6]);
        // A press on the selected mark would move it.
        model.clearSelection();
        const QPointF from(40 + (i * 97) % 800, 30 + (i * 61) % 500);
        model.pointerDown(from, 1);
        for (int k = 1; k <= 20; ++k)
            model.pointerDragged(from + QPointF(k * 12, (k % 5) * 8));
        model.pointerUp(from + QPointF(240, 32));
    }
    model.selectTool(ScreenshotEditorTool::text);
    model.pointerDown(QPointF(300, 400), 1);
    model.commitCurrentText(QStringLiteral("ここを確認してください"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage base = capture();

    // As the editor opens it on a 1440 × 847 room.
    const ScreenshotEditorWindowSizing::Layout layout
        = ScreenshotEditorWindowSizing::layout(base.size(), 1440, QSizeF(1440, 847));
    test::TestClock clock;
    ScreenshotEditorModel model(base, layout.scale, layout.zoom, ScreenshotFormat::png,
        QStringLiteral("shot"), std::make_shared<FakeScreenshotEditorExporter>(),
        std::make_shared<test::FakeClock>(clock));
    drawTenMarks(model);
    const QList<Annotation> items = model.previewItems();

    ScreenshotEditorCanvas canvas(model);
    canvas.resize((layout.contentSize - QSizeF(0, 72)).toSize());
    canvas.show();
    QWidget& content = *canvas.widget();
    QImage target(content.size(), QImage::Format_ARGB32_Premultiplied);

    const double copy = bench::bestSeconds(rounds, [&] {
        const QImage copied = base.copy();
        (void)copied.constBits();
    });
    const double render = bench::bestSeconds(rounds, [&] {
        const QImage out = AnnotationRenderer::render(base, items);
        (void)out.constBits();
    });
    const double repaint = bench::bestSeconds(rounds, [&] {
        content.render(&target);
        (void)target.constBits();
    });

    const double renderRatio = render / copy;
    const double repaintRatio = repaint / copy;
    const bool ok = repaintRatio <= limit * renderRatio;
    std::printf("%-40s %8.2f ms\n", "QImage::copy() of 2880x1800", copy * 1000);
    std::printf("%-40s %8.2f ms  %6.2f copies\n", "render of 10 marks", render * 1000, renderRatio);
    std::printf("%-40s %8.2f ms  %6.2f copies (target <= %.2f) %s\n",
        "canvas repaint (zoom 0.75) with 10 marks", repaint * 1000, repaintRatio,
        limit * renderRatio, ok ? "ok" : "TOO SLOW");
    std::printf("%lld marks\n", static_cast<long long>(items.size()));
    return ok ? 0 : 1;
}
