#include "Views/Screenshot/ScreenshotEditorCanvas.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "Views/Screenshot/ScreenshotEditorInteractionView.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A canvas of `size` alone in its window, over a capture of `pixels`.
struct CanvasRig {
    CanvasRig(QSize pixels, double scale, double zoom, QSize size = QSize(600, 400))
        : rig(pixels, scale, zoom)
    {
        canvas = new ScreenshotEditorCanvas(*rig.model, &window);
        window.resize(size);
        canvas->resize(size);
        window.show();
    }

    ScreenshotEditorModel& model() { return *rig.model; }
    QImage grab() { return canvas->widget()->grab().toImage(); }

    EditorModelRig rig;
    QWidget window;
    ScreenshotEditorCanvas* canvas = nullptr;
};

TEST(ScreenshotEditorCanvas, ASmallImageIsCentredAndTheCanvasReportsItsSize)
{
    CanvasRig r(QSize(200, 100), 1, 1);
    EXPECT_EQ(r.canvas->imageOrigin(), QPoint(200, 150));
    EXPECT_EQ(r.canvas->interactionView().geometry(), QRect(200, 150, 200, 100));
    EXPECT_EQ(r.model().canvasAvailableSize(), QSizeF(600, 400));

    r.canvas->resize(800, 500);
    EXPECT_EQ(r.canvas->imageOrigin(), QPoint(300, 200));
    EXPECT_EQ(r.model().canvasAvailableSize(), QSizeF(800, 500));

    // The canvas background shows around it, the capture inside.
    const QImage shown = r.grab();
    EXPECT_TRUE(colorNear(
        pixelAt(shown, QPointF(290, 190)), Color::mumoBackground.color(*r.canvas->widget())));
    EXPECT_TRUE(colorNear(pixelAt(shown, QPointF(310, 210)), QColor(Qt::white)));
}

TEST(ScreenshotEditorCanvas, ALargeImageScrollsWithTwelvePointsAround)
{
    CanvasRig r(QSize(1200, 900), 1, 1);
    EXPECT_EQ(r.canvas->imageOrigin(), QPoint(12, 12));
    EXPECT_EQ(r.canvas->widget()->size(), QSize(1224, 924));
    EXPECT_GT(r.canvas->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(r.canvas->verticalScrollBar()->maximum(), 0);

    // Fitting follows the reported size.
    r.model().fitToWindow();
    EXPECT_NEAR(r.model().zoom(), 400.0 / 900, 1e-9);
    EXPECT_EQ(r.canvas->horizontalScrollBar()->maximum(), 0);
}

TEST(ScreenshotEditorCanvas, AFillShowsItsColourAtTheConvertedPosition)
{
    // 400 × 200 pixels at scale 2 and zoom 0.5: shown as 100 × 50 points.
    CanvasRig r(QSize(400, 200), 2, 0.5);
    r.model().selectTool(ScreenshotEditorTool::fill);
    r.model().selectColor(AnnotationColor::blue);
    // Canvas (10, 10)–(60, 40) is pixel (40, 40)–(240, 160).
    r.rig.drag(QPointF(10, 10), {QPointF(60, 40)});
    ASSERT_EQ(r.model().document().items.size(), 1);

    const QPointF origin = r.canvas->imageOrigin();
    const QImage shown = r.grab();
    ASSERT_EQ(r.model().document().items[0],
        Annotation(FillMark{QRectF(40, 40, 200, 120), AnnotationColor::blue}));
    EXPECT_TRUE(colorNear(pixelAt(shown, origin + QPointF(35, 25)), QColor(30, 136, 229)));
    // Clear of the fill and of the selection's grips.
    EXPECT_TRUE(colorNear(pixelAt(shown, origin + QPointF(3, 40)), QColor(Qt::white)));
    EXPECT_TRUE(colorNear(pixelAt(shown, origin + QPointF(80, 45)), QColor(Qt::white)));
}

TEST(ScreenshotEditorCanvas, TheSelectionShowsItsGripsWhereTheHandlesAre)
{
    CanvasRig r(QSize(200, 100), 1, 1);
    r.model().selectTool(ScreenshotEditorTool::fill);
    r.model().selectColor(AnnotationColor::black);
    r.rig.drag(QPointF(40, 20), {QPointF(140, 80)});
    ASSERT_TRUE(r.model().selectedAnnotation().has_value());
    ASSERT_EQ(r.model().selectionHandles().size(), 8);

    const QPointF origin = r.canvas->imageOrigin();
    // The top-left grip's white middle lies over the black fill's corner.
    const QPointF grip = origin + QPointF(41.5, 21.5);
    const QImage shown = r.grab();
    EXPECT_TRUE(colorNear(pixelAt(shown, grip), QColor(Qt::white), 8));
    EXPECT_TRUE(colorNear(pixelAt(shown, origin + QPointF(90.5, 50.5)), QColor(17, 17, 17)));

    r.model().clearSelection();
    EXPECT_TRUE(colorNear(pixelAt(r.grab(), grip), QColor(17, 17, 17)));
}

TEST(ScreenshotEditorCanvas, TheTextFieldSitsAtTheConvertedOriginAndIsReplacedPerEdit)
{
    CanvasRig r(QSize(400, 200), 2, 1);
    r.model().selectTool(ScreenshotEditorTool::text);
    r.model().pointerDown(QPointF(50, 20), 1);
    QPointer<ScreenshotAnnotationTextField> field = r.canvas->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->editorID(), r.model().textEditorID());
    EXPECT_EQ(field->size(), QSize(240, 32));
    EXPECT_EQ(field->pos(), r.canvas->imageOrigin() + QPoint(50, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field && field->hasFocus(); }));

    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(r.model().pendingTextValue(), QStringLiteral("abc"));

    // A press elsewhere commits and opens a new field for a new edit.
    r.model().pointerDown(QPointF(10, 60), 1);
    ASSERT_EQ(r.model().document().items.size(), 1);
    ScreenshotAnnotationTextField* second = r.canvas->textField();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, field.data());
    EXPECT_EQ(second->editorID(), r.model().textEditorID());
    EXPECT_EQ(second->pos(), r.canvas->imageOrigin() + QPoint(10, 60));

    // Escape closes it without a mark.
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_EQ(r.canvas->textField(), nullptr);
    EXPECT_EQ(r.model().document().items.size(), 1);
}

} // namespace
