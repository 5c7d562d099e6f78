#include "Views/Screenshot/ScreenshotEditorKeyboardMonitor.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;

namespace {

// A focusable widget that records the keys that reach it, leaving out the modifier presses
// QTest sends around a chord.
class KeyRecorder : public QWidget {
public:
    explicit KeyRecorder(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt
            && key != Qt::Key_Meta)
            keys.append(key);
    }
};

// An editor window holding the monitor and a focused canvas stand-in, over a model with one
// fill mark at pixels (10, 10, 20, 20).
struct MonitorRig {
    MonitorRig()
    {
        rig.model->selectTool(ScreenshotEditorTool::fill);
        rig.drag({10, 10}, {{30, 30}});
        rig.model->clearSelection();
        rig.model->selectTool(ScreenshotEditorTool::select);
        auto* layout = new QVBoxLayout(&window);
        canvas = new KeyRecorder(&window);
        layout->addWidget(canvas);
        monitor = new ScreenshotEditorKeyboardMonitor(rig.model.get(), &window);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        canvas->setFocus();
    }

    void select()
    {
        rig.model->pointerDown({15, 15}, 1);
        rig.model->pointerUp({15, 15});
    }

    QRectF fillRect() const
    {
        return rig.model->document().items.isEmpty()
            ? QRectF()
            : rig.model->document().items[0].as<FillMark>()->rect;
    }

    EditorModelRig rig;
    QWidget window;
    KeyRecorder* canvas = nullptr;
    ScreenshotEditorKeyboardMonitor* monitor = nullptr;
};

using Check = std::function<void(const MonitorRig&)>;

Check zoomIs(double zoom)
{
    return [zoom](const MonitorRig& r) { EXPECT_DOUBLE_EQ(r.rig.model->zoom(), zoom); };
}

Check fillAt(QRectF rect)
{
    return [rect](const MonitorRig& r) { EXPECT_EQ(r.fillRect(), rect); };
}

TEST(ScreenshotEditorKeyboardMonitorTest, KeyTableWithoutAText)
{
    struct Case {
        const char* name;
        bool selected;
        double zoom;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool passes;
        Check check;
    };
    const Check unchanged = fillAt(QRectF(10, 10, 20, 20));
    const std::vector<Case> cases{
        {"delete without selection", false, 1, Qt::Key_Delete, {}, true, unchanged},
        {"delete", true, 1, Qt::Key_Delete, {}, false, fillAt({})},
        {"backspace", true, 1, Qt::Key_Backspace, {}, false, fillAt({})},
        {"shift delete", true, 1, Qt::Key_Delete, Qt::ShiftModifier, false, fillAt({})},
        {"left without selection", false, 1, Qt::Key_Left, {}, true, unchanged},
        {"left", true, 1, Qt::Key_Left, {}, false, fillAt({9, 10, 20, 20})},
        {"down", true, 1, Qt::Key_Down, {}, false, fillAt({10, 11, 20, 20})},
        {"shift right", true, 1, Qt::Key_Right, Qt::ShiftModifier, false, fillAt({20, 10, 20, 20})},
        {"shift up", true, 1, Qt::Key_Up, Qt::ShiftModifier, false, fillAt({10, 0, 20, 20})},
        {"escape without selection", false, 1, Qt::Key_Escape, {}, false, unchanged},
        {"escape", true, 1, Qt::Key_Escape, {}, false,
            [](const MonitorRig& r) { EXPECT_FALSE(r.rig.model->selectedIndex()); }},
        {"alt left", true, 1, Qt::Key_Left, Qt::AltModifier, true, unchanged},
        {"meta left", true, 1, Qt::Key_Left, Qt::MetaModifier, true, unchanged},
        {"ctrl z", false, 1, Qt::Key_Z, Qt::ControlModifier, false, fillAt({})},
        {"ctrl =", false, 1, Qt::Key_Equal, Qt::ControlModifier, false, zoomIs(1.25)},
        {"ctrl +", false, 1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, false,
            zoomIs(1.25)},
        {"ctrl = at 4", false, 4, Qt::Key_Equal, Qt::ControlModifier, false, zoomIs(4)},
        {"ctrl - from 0.3", false, 0.3, Qt::Key_Minus, Qt::ControlModifier, false, zoomIs(0.25)},
        {"ctrl - at 0.25", false, 0.25, Qt::Key_Minus, Qt::ControlModifier, false, zoomIs(0.25)},
        {"ctrl 0", false, 2, Qt::Key_0, Qt::ControlModifier, false, zoomIs(1)},
        {"ctrl 9", false, 2, Qt::Key_9, Qt::ControlModifier, false, zoomIs(0.5)},
        {"ctrl a", true, 1, Qt::Key_A, Qt::ControlModifier, true, unchanged},
        {"a", true, 1, Qt::Key_A, {}, true, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorRig r;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
        if (c.selected)
            r.select();
        r.rig.model->setZoom(c.zoom);
        r.rig.model->setCanvasAvailableSize(QSizeF(100, 50));
        QTest::keyClick(r.canvas, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(r.canvas->keys, c.passes ? QList<int>{c.key} : QList<int>{});
        c.check(r);
    }
}

TEST(ScreenshotEditorKeyboardMonitorTest, VPicksTheSelectToolWithOrWithoutShift)
{
    for (Qt::KeyboardModifiers modifiers :
        {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        MonitorRig r;
        r.rig.model->selectTool(ScreenshotEditorTool::pen);
        QTest::keyClick(r.canvas, Qt::Key_V, modifiers);
        EXPECT_EQ(r.rig.model->tool(), ScreenshotEditorTool::select);
        EXPECT_TRUE(r.canvas->keys.isEmpty());
    }
}

TEST(ScreenshotEditorKeyboardMonitorTest, WhileATextIsTypedPlainKeysAndZoomKeysGoToTheField)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int cursor;
    };
    // The field holds "abc" with the cursor at the end.
    for (const Case& c : {
             Case{"v", Qt::Key_V, {}, "abcv", 4},
             Case{"backspace", Qt::Key_Backspace, {}, "ab", 2},
             Case{"delete", Qt::Key_Delete, {}, "abc", 3},
             Case{"left", Qt::Key_Left, {}, "abc", 2},
             Case{"shift left", Qt::Key_Left, Qt::ShiftModifier, "abc", 2},
             Case{"ctrl =", Qt::Key_Equal, Qt::ControlModifier, "abc", 3},
             Case{"ctrl -", Qt::Key_Minus, Qt::ControlModifier, "abc", 3},
             Case{"ctrl 0", Qt::Key_0, Qt::ControlModifier, "abc", 3},
             Case{"ctrl 9", Qt::Key_9, Qt::ControlModifier, "abc", 3},
         }) {
        SCOPED_TRACE(c.name);
        MonitorRig r;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
        // Reopen a text mark, which leaves it selected, so Delete and the arrows would act.
        r.rig.model->selectTool(ScreenshotEditorTool::text);
        r.rig.model->pointerDown({150, 80}, 1);
        r.rig.model->commitText(QStringLiteral("abc"), r.rig.model->textEditorID());
        r.rig.model->pointerDown({165, 92}, 2);
        ASSERT_TRUE(r.rig.model->textOrigin());
        ASSERT_EQ(r.rig.model->selectedIndex(), 1);
        auto* field = new ScreenshotAnnotationTextField(
            r.rig.model->textEditorID(), QStringLiteral("abc"), AnnotationColor::rose, &r.window);
        field->bindTo(*r.rig.model);
        field->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.window.focusWidget() == field; }));
        r.rig.model->setZoom(2);
        QTest::keyClick(field, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->cursorPosition(), c.cursor);
        EXPECT_EQ(r.rig.model->zoom(), 2);
        EXPECT_EQ(r.rig.model->document().items.size(), 2);
        EXPECT_EQ(r.rig.model->selectedIndex(), 1);
        EXPECT_TRUE(r.rig.model->textOrigin());
    }
}

TEST(ScreenshotEditorKeyboardMonitorTest, EscapeInTheFieldCancelsTheText)
{
    MonitorRig r;
    r.rig.model->selectTool(ScreenshotEditorTool::text);
    r.rig.model->pointerDown({150, 80}, 1);
    auto* field = new ScreenshotAnnotationTextField(
        r.rig.model->textEditorID(), QString(), AnnotationColor::rose, &r.window);
    field->bindTo(*r.rig.model);
    field->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.window.focusWidget() == field; }));
    QTest::keyClicks(field, QStringLiteral("memo"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(r.rig.model->textOrigin());
    EXPECT_EQ(r.rig.model->document().items.size(), 1) << "nothing added";
}

TEST(ScreenshotEditorKeyboardMonitorTest, UndoKeyActsOnceEvenWithAWindowShortcut)
{
    MonitorRig r;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    QAction undoButton(&r.window);
    undoButton.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoButton.setShortcutContext(Qt::WindowShortcut);
    r.window.addAction(&undoButton);
    QSignalSpy triggered(&undoButton, &QAction::triggered);
    r.rig.model->selectTool(ScreenshotEditorTool::fill);
    r.rig.drag({100, 10}, {{120, 30}});
    ASSERT_EQ(r.rig.model->document().items.size(), 2);

    QTest::keyClick(r.canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(r.rig.model->document().items.size(), 1);
    EXPECT_EQ(triggered.count(), 0) << "the monitor took the key before the shortcut";

    QTest::keyClick(r.canvas, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(r.rig.model->document().items.size(), 2);
    EXPECT_TRUE(r.canvas->keys.isEmpty());
}

TEST(ScreenshotEditorKeyboardMonitorTest, UndoWhileTypingCommitsTheTextThenUndoesIt)
{
    MonitorRig r;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    r.rig.model->selectTool(ScreenshotEditorTool::text);
    r.rig.model->pointerDown({150, 80}, 1);
    auto* field = new ScreenshotAnnotationTextField(
        r.rig.model->textEditorID(), QString(), AnnotationColor::rose, &r.window);
    field->bindTo(*r.rig.model);
    field->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.window.focusWidget() == field; }));
    QTest::keyClicks(field, QStringLiteral("memo"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(r.rig.model->textOrigin());
    EXPECT_EQ(r.rig.model->document().items.size(), 1);
    ASSERT_EQ(r.rig.model->document().redoStack.size(), 1);
    EXPECT_EQ(
        r.rig.model->document().redoStack[0].last().as<TextMark>()->string, QStringLiteral("memo"));
    EXPECT_EQ(field->text(), QStringLiteral("memo")) << "the field's own undo did not act";
}

TEST(ScreenshotEditorKeyboardMonitorTest, OtherWindowsAreUntouched)
{
    MonitorRig r;
    r.select();
    KeyRecorder other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    for (int key : {Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Left, Qt::Key_V})
        QTest::keyClick(&other, Qt::Key(key));
    QTest::keyClick(&other, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(other.keys,
        (QList<int>{Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Left, Qt::Key_V, Qt::Key_Z}));
    EXPECT_EQ(r.fillRect(), QRectF(10, 10, 20, 20));
    EXPECT_EQ(r.rig.model->selectedIndex(), 0);
}

TEST(ScreenshotEditorKeyboardMonitorTest, StopsWatchingWhenTheEditorGoes)
{
    auto r = std::make_unique<MonitorRig>();
    r->select();
    delete r->monitor;
    QTest::keyClick(r->canvas, Qt::Key_Delete);
    EXPECT_EQ(r->canvas->keys, QList<int>{Qt::Key_Delete});
    EXPECT_EQ(r->fillRect(), QRectF(10, 10, 20, 20));

    r->monitor = new ScreenshotEditorKeyboardMonitor(r->rig.model.get(), &r->window);
    r->rig.model.reset();
    QTest::keyClick(r->canvas, Qt::Key_Escape);
    EXPECT_EQ(r->canvas->keys, (QList<int>{Qt::Key_Delete, Qt::Key_Escape}))
        << "no model, keys pass";
}

} // namespace
