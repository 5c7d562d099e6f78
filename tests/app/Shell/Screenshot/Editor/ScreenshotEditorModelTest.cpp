#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;

namespace {

Annotation fill(QRectF rect)
{
    return FillMark{rect, AnnotationColor::rose};
}

// A rig whose document already holds `items`, nothing selected.
void seed(EditorModelRig& rig, std::initializer_list<Annotation> items)
{
    rig.model->selectTool(ScreenshotEditorTool::fill);
    for (const Annotation& item : items) {
        const QRectF box = item.as<FillMark>()->rect;
        rig.drag(box.topLeft(), {box.bottomRight()});
    }
    rig.model->clearSelection();
    rig.model->selectTool(ScreenshotEditorTool::select);
    ASSERT_EQ(rig.model->document().items, QList<Annotation>(items));
}

TEST(ScreenshotEditorModelTest, StartsWithTheDefaults)
{
    EditorModelRig rig(QSize(300, 200), 0.5, 0.75);
    const ScreenshotEditorModel& model = *rig.model;
    EXPECT_EQ(model.tool(), ScreenshotEditorTool::select);
    EXPECT_EQ(model.color(), AnnotationColor::rose);
    EXPECT_EQ(model.lineWidth(), 4);
    EXPECT_EQ(model.imageScale(), 1) << "a scale below 1 is raised";
    EXPECT_EQ(model.zoom(), 0.75);
    EXPECT_EQ(model.document().imageSize, QSizeF(300, 200));
    EXPECT_FALSE(model.textOrigin());
    EXPECT_FALSE(model.selectedIndex());
    EXPECT_FALSE(model.needsCloseConfirmation());
    EXPECT_FALSE(model.textEditorID().isNull());
}

TEST(ScreenshotEditorModelTest, RectangleDragAddsOnlyAShapeOfArea)
{
    struct Case {
        QPointF end;
        qsizetype items;
        std::optional<qsizetype> selected;
    };
    // The fill under the press is hit by a release 3 px away; 4 px draws; no height draws
    // nothing and selects nothing.
    for (const Case& c : {Case{{3, 0}, 1, 0}, Case{{4, 3}, 2, 1}, Case{{10, 0}, 1, std::nullopt}}) {
        SCOPED_TRACE(c.end.x());
        EditorModelRig rig;
        seed(rig, {fill(QRectF(0, -10, 20, 20))});
        rig.model->selectTool(ScreenshotEditorTool::rectangle);
        rig.drag({0, 0}, {c.end});
        EXPECT_EQ(rig.model->document().items.size(), c.items);
        EXPECT_EQ(rig.model->selectedIndex(), c.selected);
        if (c.items == 2) {
            EXPECT_EQ(rig.model->document().items[1],
                Annotation(RectMark{QRectF(0, 0, 4, 3), AnnotationColor::rose, 4}));
        }
        EXPECT_FALSE(rig.model->dragStart());
        EXPECT_FALSE(rig.model->interaction());
    }
}

TEST(ScreenshotEditorModelTest, ShapesOfEachTool)
{
    EditorModelRig rig(QSize(200, 100), 2, 1);
    struct Case {
        ScreenshotEditorTool tool;
        Annotation expected;
    };
    // Canvas (5,5)→(15,10) is pixels (10,10)→(30,20) at scale 2; width round(4) × 2.
    const QRectF box(10, 10, 20, 10);
    const QPointF a(10, 10), b(30, 20);
    for (const Case& c : {
             Case{ScreenshotEditorTool::arrow, ArrowMark{a, b, AnnotationColor::rose, 8}},
             Case{ScreenshotEditorTool::line, LineMark{a, b, AnnotationColor::rose, 8}},
             Case{ScreenshotEditorTool::ellipse, EllipseMark{box, AnnotationColor::rose, 8}},
             Case{ScreenshotEditorTool::mosaic, MosaicMark{box, 24}},
             Case{ScreenshotEditorTool::fill, FillMark{box, AnnotationColor::rose}},
         }) {
        SCOPED_TRACE(toString(c.tool).toStdString());
        rig.model->clearSelection();
        rig.model->selectTool(c.tool);
        rig.drag({5, 5}, {{15, 10}});
        EXPECT_EQ(rig.model->document().items.last(), c.expected);
        EXPECT_EQ(rig.model->selectedIndex(), rig.model->document().items.size() - 1);
    }
}

TEST(ScreenshotEditorModelTest, ShapeIsPreviewedWhileDrawn)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::rectangle);
    rig.model->pointerDown({10, 10}, 1);
    rig.model->pointerDragged({30, 20});
    EXPECT_TRUE(rig.model->document().items.isEmpty());
    EXPECT_EQ(rig.model->previewItems(),
        (QList<Annotation>{RectMark{QRectF(10, 10, 20, 10), AnnotationColor::rose, 4}}));
}

TEST(ScreenshotEditorModelTest, WidthAndBlockFollowTheScale)
{
    struct Case {
        double lineWidth;
        double scale;
        double width;
    };
    // Halves are rounded away from zero before the scale applies.
    for (const Case& c : {Case{2.5, 2, 6}, Case{2.4, 2, 4}, Case{3.5, 1, 4}, Case{1, 3, 3}}) {
        SCOPED_TRACE(c.lineWidth);
        EditorModelRig rig(QSize(600, 300), c.scale, 1);
        rig.model->setLineWidth(c.lineWidth);
        rig.model->selectTool(ScreenshotEditorTool::line);
        rig.drag({10, 10}, {{50, 10}});
        ASSERT_EQ(rig.model->document().items.size(), 1);
        EXPECT_EQ(rig.model->document().items[0].as<LineMark>()->width, c.width);
    }
}

TEST(ScreenshotEditorModelTest, PointerPositionsBecomePixels)
{
    struct Case {
        double zoom;
        double scale;
        QPointF pixel;
    };
    for (const Case& c : {Case{2, 2, {100, 50}}, Case{0.5, 2, {400, 200}}, Case{1, 1, {100, 50}},
             Case{0, 2, {0, 0}}}) {
        SCOPED_TRACE(c.zoom);
        EditorModelRig rig(QSize(1000, 1000), c.scale, c.zoom);
        rig.model->selectTool(ScreenshotEditorTool::text);
        rig.model->pointerDown({100, 50}, 1);
        ASSERT_TRUE(rig.model->textOrigin());
        EXPECT_EQ(*rig.model->textOrigin(), c.pixel);
    }
}

TEST(ScreenshotEditorModelTest, PenStrokeDropsPointsUnderOnePixel)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::pen);
    rig.drag({10, 10}, {{10.5, 10}, {11, 10}, {11, 10.9}, {13, 12}});
    ASSERT_EQ(rig.model->document().items.size(), 1);
    EXPECT_EQ(rig.model->document().items[0],
        Annotation(PenMark{{{10, 10}, {11, 10}, {13, 12}}, AnnotationColor::rose, 4}));
    EXPECT_EQ(rig.model->selectedIndex(), 0);
    EXPECT_TRUE(rig.model->penPoints().isEmpty());

    rig.drag({50, 50}, {{50.2, 50.2}});
    EXPECT_EQ(rig.model->document().items.size(), 1) << "a one-point stroke adds nothing";
}

TEST(ScreenshotEditorModelTest, MovingIsOneUndoEntryAndNoneInPlace)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 20, 20))});
    const qsizetype entries = rig.model->document().undoStack.size();

    rig.drag({20, 20}, {{40, 40}, {25, 30}, {20, 20}});
    EXPECT_EQ(rig.model->document().undoStack.size(), entries) << "released where it began";
    EXPECT_EQ(rig.model->selectedIndex(), 0);

    rig.drag({20, 20}, {{21, 22}, {35, 45}, {30, 25}});
    EXPECT_EQ(rig.model->document().undoStack.size(), entries + 1);
    EXPECT_EQ(rig.model->document().items[0], fill(QRectF(20, 15, 20, 20)))
        << "measured from where the gesture began, not accumulated";
}

TEST(ScreenshotEditorModelTest, MovePreviewStaysOutOfTheDocument)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 20, 20))});
    rig.model->pointerDown({15, 15}, 1);
    rig.model->pointerDragged({25, 15});
    EXPECT_EQ(rig.model->document().items[0], fill(QRectF(10, 10, 20, 20)));
    EXPECT_EQ(rig.model->previewItems(), (QList<Annotation>{fill(QRectF(20, 10, 20, 20))}));
    EXPECT_EQ(rig.model->selectedAnnotation(), fill(QRectF(20, 10, 20, 20)));
    EXPECT_EQ(rig.model->cursor({25, 15}), Qt::ClosedHandCursor);
}

TEST(ScreenshotEditorModelTest, ResizeStopsFourPixelsShortOfTheOppositeSide)
{
    struct Case {
        QPointF grip;
        QPointF to;
        QRectF result;
    };
    // The fill spans x 10…50 and y 10…30.
    for (const Case& c : {
             Case{{50, 20}, {0, 20}, QRectF(10, 10, 4, 20)},
             Case{{10, 20}, {90, 20}, QRectF(46, 10, 4, 20)},
             Case{{30, 30}, {30, 0}, QRectF(10, 10, 40, 4)},
             Case{{30, 10}, {30, 60}, QRectF(10, 26, 40, 4)},
             Case{{50, 30}, {70, 50}, QRectF(10, 10, 60, 40)},
         }) {
        SCOPED_TRACE(c.to.x());
        EditorModelRig rig;
        seed(rig, {fill(QRectF(10, 10, 40, 20))});
        rig.model->pointerDown({20, 20}, 1);
        rig.model->pointerUp({20, 20});
        rig.drag(c.grip, {c.to});
        EXPECT_EQ(rig.model->document().items[0], fill(c.result));
        EXPECT_EQ(rig.model->document().undoStack.size(), 2);
    }
}

TEST(ScreenshotEditorModelTest, HandlesWorkWithAnyToolWithinFiveCanvasPoints)
{
    // At zoom 2 the handle at pixel (50, 30) shows at canvas (100, 60).
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 40, 20))});
    rig.model->setZoom(2);
    rig.model->pointerDown({40, 40}, 1);
    rig.model->pointerUp({40, 40});
    rig.model->selectTool(ScreenshotEditorTool::pen);
    EXPECT_EQ(rig.model->cursor({105, 65}), Qt::CrossCursor);
    rig.model->pointerDown({105, 65}, 1);
    ASSERT_TRUE(rig.model->interaction());
    const auto* resizing = std::get_if<ScreenshotEditorResizing>(&*rig.model->interaction());
    ASSERT_TRUE(resizing);
    EXPECT_EQ(resizing->handle, ScreenshotAnnotationHandle::bottomRight);
    rig.model->pointerUp({105, 65});

    rig.model->pointerDown({106, 60}, 1);
    EXPECT_TRUE(std::holds_alternative<ScreenshotEditorDrawing>(*rig.model->interaction()))
        << "6 points off the handle draws instead";
}

TEST(ScreenshotEditorModelTest, ArrowEndsMoveOnTheirOwn)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::arrow);
    rig.drag({10, 10}, {{100, 10}});
    EXPECT_EQ(rig.model->selectionHandles(),
        (QList<ScreenshotAnnotationHandlePosition>{{ScreenshotAnnotationHandle::start, {10, 10}},
            {ScreenshotAnnotationHandle::end, {100, 10}}}));
    rig.drag({10, 10}, {{20, 60}});
    rig.drag({100, 10}, {{150, 90}});
    EXPECT_EQ(rig.model->document().items[0],
        Annotation(ArrowMark{{20, 60}, {150, 90}, AnnotationColor::rose, 4}));
}

TEST(ScreenshotEditorModelTest, BoxHandlesAreInOrderOnTheBounds)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 40, 20))});
    rig.model->pointerDown({20, 20}, 1);
    using H = ScreenshotAnnotationHandle;
    EXPECT_EQ(rig.model->selectionHandles(),
        (QList<ScreenshotAnnotationHandlePosition>{{H::topLeft, {10, 10}}, {H::top, {30, 10}},
            {H::topRight, {50, 10}}, {H::right, {50, 20}}, {H::bottomRight, {50, 30}},
            {H::bottom, {30, 30}}, {H::bottomLeft, {10, 30}}, {H::left, {10, 20}}}));
}

TEST(ScreenshotEditorModelTest, DrawingToolsPickUpOnlyTheSelectedMark)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 40, 40)), fill(QRectF(100, 10, 40, 40))});
    rig.model->pointerDown({120, 30}, 1);
    rig.model->pointerUp({120, 30});
    rig.model->selectTool(ScreenshotEditorTool::rectangle);
    EXPECT_EQ(rig.model->cursor({120, 30}), Qt::OpenHandCursor);
    rig.drag({120, 30}, {{130, 35}});
    EXPECT_EQ(rig.model->document().items[1], fill(QRectF(110, 15, 40, 40))) << "moved";

    rig.drag({30, 30}, {{40, 45}});
    EXPECT_EQ(rig.model->document().items.size(), 3) << "an unselected mark is drawn over";

    rig.model->selectTool(ScreenshotEditorTool::pen);
    rig.model->pointerDown({35, 37}, 1);
    EXPECT_TRUE(std::holds_alternative<ScreenshotEditorDrawing>(*rig.model->interaction()))
        << "the pen always draws";
}

TEST(ScreenshotEditorModelTest, CursorForEachPlace)
{
    struct Case {
        ScreenshotEditorTool tool;
        QPointF at;
        Qt::CursorShape cursor;
    };
    // The first fill is selected; the second is not. (0, 90) is empty.
    for (const Case& c : {
             Case{ScreenshotEditorTool::select, {0, 90}, Qt::ArrowCursor},
             Case{ScreenshotEditorTool::text, {0, 90}, Qt::CrossCursor},
             Case{ScreenshotEditorTool::select, {120, 30}, Qt::OpenHandCursor},
             Case{ScreenshotEditorTool::text, {120, 30}, Qt::OpenHandCursor},
             Case{ScreenshotEditorTool::arrow, {120, 30}, Qt::CrossCursor},
             Case{ScreenshotEditorTool::arrow, {25, 25}, Qt::OpenHandCursor},
             Case{ScreenshotEditorTool::pen, {25, 25}, Qt::CrossCursor},
             Case{ScreenshotEditorTool::select, {10, 10}, Qt::CrossCursor},
         }) {
        SCOPED_TRACE(toString(c.tool).toStdString() + " " + std::to_string(c.at.x()));
        EditorModelRig rig;
        seed(rig, {fill(QRectF(10, 10, 40, 40)), fill(QRectF(100, 10, 40, 40))});
        rig.model->pointerDown({25, 25}, 1);
        rig.model->pointerUp({25, 25});
        rig.model->selectTool(c.tool);
        EXPECT_EQ(rig.model->cursor(c.at), c.cursor);
    }
}

TEST(ScreenshotEditorModelTest, WidthSliderIsOneEntryWhenReleased)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::rectangle);
    rig.drag({10, 10}, {{60, 60}});
    const qsizetype entries = rig.model->document().undoStack.size();

    rig.model->lineWidthEditingChanged(true);
    for (double value : {5.0, 8.0, 12.0}) {
        rig.model->setLineWidth(value);
        ASSERT_TRUE(rig.model->interactionPreview());
        EXPECT_EQ(rig.model->interactionPreview()->as<RectMark>()->width, value);
    }
    EXPECT_EQ(rig.model->document().undoStack.size(), entries);
    EXPECT_EQ(rig.model->document().items[0].as<RectMark>()->width, 4);
    rig.model->lineWidthEditingChanged(false);
    EXPECT_EQ(rig.model->document().undoStack.size(), entries + 1);
    EXPECT_EQ(rig.model->document().items[0].as<RectMark>()->width, 12);
    EXPECT_FALSE(rig.model->interactionPreview());

    rig.model->setLineWidth(7);
    EXPECT_EQ(rig.model->document().undoStack.size(), entries + 2) << "a step outside a drag";
    rig.model->setLineWidth(7.2);
    EXPECT_EQ(rig.model->document().undoStack.size(), entries + 2) << "same rounded width";
}

TEST(ScreenshotEditorModelTest, ColourRecolorsTheSelectionButNotAMosaic)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::mosaic);
    rig.drag({10, 10}, {{60, 60}});
    const AnnotationDocument before = rig.model->document();
    rig.model->selectColor(AnnotationColor::green);
    EXPECT_EQ(rig.model->color(), AnnotationColor::green);
    EXPECT_EQ(rig.model->document(), before);

    rig.model->selectTool(ScreenshotEditorTool::ellipse);
    rig.drag({100, 10}, {{150, 60}});
    rig.model->selectColor(AnnotationColor::blue);
    EXPECT_EQ(rig.model->document().items[1].as<EllipseMark>()->color, AnnotationColor::blue);
    EXPECT_EQ(rig.model->document().undoStack.size(), before.undoStack.size() + 2);
}

TEST(ScreenshotEditorModelTest, UndoAndRedoMoveWholeListsAndClearTheSelection)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::fill);
    rig.drag({10, 10}, {{20, 20}});
    rig.drag({30, 30}, {{40, 40}});
    const QList<Annotation> both = rig.model->document().items;

    rig.model->undo();
    EXPECT_EQ(rig.model->document().items, QList<Annotation>{both[0]});
    EXPECT_EQ(rig.model->document().redoStack, QList<QList<Annotation>>{both});
    EXPECT_FALSE(rig.model->selectedIndex());
    rig.model->redo();
    EXPECT_EQ(rig.model->document().items, both);
    EXPECT_TRUE(rig.model->document().redoStack.isEmpty());

    rig.model->redo();
    EXPECT_EQ(rig.model->document().items, both) << "nothing to redo";
}

TEST(ScreenshotEditorModelTest, SelectionEdits)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 20, 20)), fill(QRectF(100, 10, 20, 20))});
    const qsizetype entries = rig.model->document().undoStack.size();
    rig.model->moveSelection(5, 5);
    rig.model->removeSelection();
    EXPECT_EQ(rig.model->document().undoStack.size(), entries) << "nothing selected";

    rig.model->pointerDown({15, 15}, 1);
    rig.model->pointerUp({15, 15});
    rig.model->moveSelection(1, 0);
    rig.model->moveSelection(0, -10);
    EXPECT_EQ(rig.model->document().items[0], fill(QRectF(11, 0, 20, 20)));
    EXPECT_EQ(rig.model->document().undoStack.size(), entries + 2) << "one entry per call";

    rig.model->removeSelection();
    EXPECT_EQ(rig.model->document().items, QList<Annotation>{fill(QRectF(100, 10, 20, 20))});
    EXPECT_FALSE(rig.model->selectedIndex());
}

TEST(ScreenshotEditorModelTest, AMarkRemovedWhileDraggedLeavesTheMarkNowAtItsIndexAlone)
{
    EditorModelRig rig;
    seed(rig, {fill(QRectF(10, 10, 20, 20)), fill(QRectF(100, 10, 20, 20))});
    rig.model->pointerDown({15, 15}, 1);
    rig.model->pointerDragged({25, 15});
    rig.model->removeSelection();
    const qsizetype entries = rig.model->document().undoStack.size();

    rig.model->pointerDragged({35, 15});
    rig.model->pointerUp({35, 15});
    EXPECT_EQ(rig.model->document().items, QList<Annotation>{fill(QRectF(100, 10, 20, 20))});
    EXPECT_EQ(rig.model->document().undoStack.size(), entries);
    EXPECT_FALSE(rig.model->selectedIndex());
}

TEST(ScreenshotEditorModelTest, FitToWindowKeepsZoomBetweenAQuarterAndOne)
{
    struct Case {
        QSizeF available;
        double zoom;
    };
    // The image is 2000 × 1000 pixels at scale 2: 1000 × 500 points.
    for (const Case& c :
        {Case{{500, 500}, 0.5}, Case{{100, 100}, 0.25}, Case{{3000, 3000}, 1}, Case{{0, 500}, 1}}) {
        SCOPED_TRACE(c.available.width());
        EditorModelRig rig(QSize(2000, 1000), 2, 0.8);
        rig.model->setCanvasAvailableSize(c.available);
        rig.model->fitToWindow();
        EXPECT_EQ(rig.model->zoom(), c.zoom);
    }
}

TEST(ScreenshotEditorModelTest, StatusLineAndDisplayedSize)
{
    EditorModelRig small(QSize(1440, 900), 1, 0.25);
    EXPECT_EQ(small.model->statusText(), QStringLiteral("1440 × 900 px ／ 25%"));
    EditorModelRig large(QSize(2880, 1800), 2, 0.5);
    EXPECT_EQ(large.model->statusText(), QStringLiteral("2880 × 1800 px ／ 50%"));
    EXPECT_EQ(large.model->displayedSize(), QSizeF(720, 450));
}

TEST(ScreenshotEditorModelTest, ChangesAreSignalled)
{
    EditorModelRig rig;
    int changes = 0;
    QObject::connect(rig.model.get(), &ScreenshotEditorModel::changed, [&] { ++changes; });
    rig.model->selectTool(ScreenshotEditorTool::rectangle);
    EXPECT_GE(changes, 1);
    changes = 0;
    rig.model->pointerDown({10, 10}, 1);
    rig.model->pointerDragged({20, 20});
    EXPECT_GE(changes, 2);
    changes = 0;
    rig.model->setZoom(2);
    EXPECT_EQ(changes, 1);
}

} // namespace
