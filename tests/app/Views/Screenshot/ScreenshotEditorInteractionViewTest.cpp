#include "Views/Screenshot/ScreenshotEditorInteractionView.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;

namespace {

// An editor window whose pointer surface covers the 200 × 100 image at zoom 1.
struct SurfaceRig {
    SurfaceRig()
    {
        window.resize(300, 200);
        surface = new ScreenshotEditorInteractionView(rig.model.get(), &window);
        surface->setGeometry(10, 10, 200, 100);
        window.show();
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void moveHeld(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void hover(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}); }

    EditorModelRig rig;
    QWidget window;
    ScreenshotEditorInteractionView* surface = nullptr;
};

TEST(ScreenshotEditorInteractionViewTest, DragDrawsInSurfaceCoordinates)
{
    SurfaceRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::rectangle);
    r.press({20, 20});
    r.moveHeld({40, 30});
    EXPECT_EQ(r.rig.model->previewItems().size(), 1);
    r.release({60, 50});
    ASSERT_EQ(r.rig.model->document().items.size(), 1);
    EXPECT_EQ(r.rig.model->document().items[0],
        Annotation(RectMark{QRectF(20, 20, 40, 30), AnnotationColor::rose, 4}));
    EXPECT_EQ(r.surface->cursor().shape(), Qt::CrossCursor);
}

TEST(ScreenshotEditorInteractionViewTest, OtherButtonsAreLeftAlone)
{
    SurfaceRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::rectangle);
    r.send(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton, Qt::RightButton);
    r.send(QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::RightButton);
    r.send(QEvent::MouseButtonRelease, {60, 50}, Qt::RightButton, {});
    EXPECT_FALSE(r.rig.model->interaction());
    EXPECT_TRUE(r.rig.model->document().items.isEmpty());
}

TEST(ScreenshotEditorInteractionViewTest, PressCommitsTheTypedTextBeforeTheModelSeesIt)
{
    SurfaceRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::text);
    r.press({20, 20});
    r.release({20, 20});
    auto* field = new ScreenshotAnnotationTextField(
        r.rig.model->textEditorID(), QString(), AnnotationColor::rose, &r.window);
    field->bindTo(*r.rig.model);
    field->show();
    r.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    // Typed but not yet reported as pending: only the field's commit on losing focus
    // can bring the text in before the press.
    {
        const QSignalBlocker quiet(field);
        QTest::keyClicks(field, QStringLiteral("memo"));
    }

    r.press({150, 80});
    EXPECT_TRUE(r.surface->hasFocus());
    ASSERT_EQ(r.rig.model->document().items.size(), 1);
    EXPECT_EQ(r.rig.model->document().items[0].as<TextMark>()->string, QStringLiteral("memo"));
    ASSERT_TRUE(r.rig.model->textOrigin());
    EXPECT_EQ(*r.rig.model->textOrigin(), QPointF(150, 80)) << "then the press opened the next";
}

TEST(ScreenshotEditorInteractionViewTest, DoubleClickArrivesAsClickCountTwo)
{
    SurfaceRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::text);
    r.rig.model->pointerDown({20, 20}, 1);
    r.rig.model->commitText(QStringLiteral("abc"), r.rig.model->textEditorID());
    r.rig.model->selectTool(ScreenshotEditorTool::select);
    r.rig.model->clearSelection();

    QTest::mouseClick(r.surface, Qt::LeftButton, {}, QPoint(35, 28));
    EXPECT_FALSE(r.rig.model->textOrigin());
    QTest::mouseDClick(r.surface, Qt::LeftButton, {}, QPoint(35, 28));
    ASSERT_TRUE(r.rig.model->textOrigin());
    EXPECT_EQ(r.rig.model->textInitialValue(), QStringLiteral("abc"));
}

TEST(ScreenshotEditorInteractionViewTest, HoverCursorOnlyWhileTheWindowIsActive)
{
    SurfaceRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::fill);
    r.rig.drag({10, 10}, {{50, 50}});
    r.rig.model->selectTool(ScreenshotEditorTool::select);
    r.rig.model->clearSelection();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    r.hover({30, 30});
    EXPECT_EQ(r.surface->cursor().shape(), Qt::ArrowCursor);

    r.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    r.hover({30, 30});
    EXPECT_EQ(r.surface->cursor().shape(), Qt::OpenHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(r.surface, &leave);
    EXPECT_EQ(r.surface->cursor().shape(), Qt::ArrowCursor);
}

TEST(ScreenshotEditorInteractionViewTest, WithoutAModelPressesOnlyTakeTheFocus)
{
    SurfaceRig r;
    r.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    r.rig.model.reset();
    r.press({20, 20});
    r.moveHeld({40, 40});
    r.release({40, 40});
    EXPECT_TRUE(r.surface->hasFocus());
    EXPECT_EQ(r.surface->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
