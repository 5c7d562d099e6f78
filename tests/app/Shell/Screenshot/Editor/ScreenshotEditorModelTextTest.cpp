#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;

namespace {

// Opens a new text field at canvas (20, 20) with the text tool and types `text`.
void type(EditorModelRig& rig, const QString& text)
{
    rig.model->selectTool(ScreenshotEditorTool::text);
    rig.model->pointerDown({20, 20}, 1);
    rig.model->pointerUp({20, 20});
    ASSERT_TRUE(rig.model->textOrigin());
    rig.model->updatePendingText(text, rig.model->textEditorID());
}

TEST(ScreenshotEditorModelTextTest, NewTextKeepsItsBlanksAndTakesColourAndScaledSize)
{
    EditorModelRig rig(QSize(400, 200), 2, 1);
    rig.model->selectColor(AnnotationColor::blue);
    type(rig, QStringLiteral(" メモ "));
    EXPECT_EQ(rig.model->textInputColor(), AnnotationColor::blue);
    rig.model->commitText(QStringLiteral(" メモ "), rig.model->textEditorID());
    ASSERT_EQ(rig.model->document().items.size(), 1);
    EXPECT_EQ(rig.model->document().items[0],
        Annotation(TextMark{{40, 40}, QStringLiteral(" メモ "), AnnotationColor::blue, 48}));
    EXPECT_EQ(rig.model->selectedIndex(), 0);
    EXPECT_FALSE(rig.model->textOrigin());
    EXPECT_TRUE(rig.model->pendingTextValue().isEmpty());
}

TEST(ScreenshotEditorModelTextTest, BlankTextAddsNothing)
{
    for (const QString& blank : {QString(), QStringLiteral("  \n\t"), QStringLiteral("\u3000")}) {
        EditorModelRig rig;
        type(rig, blank);
        rig.model->commitText(blank, rig.model->textEditorID());
        EXPECT_TRUE(rig.model->document().items.isEmpty());
        EXPECT_TRUE(rig.model->document().undoStack.isEmpty());
        EXPECT_FALSE(rig.model->textOrigin());
    }
}

TEST(ScreenshotEditorModelTextTest, DoubleClickReopensTextOnlyWithSelectOrText)
{
    struct Case {
        ScreenshotEditorTool tool;
        bool opens;
    };
    for (const Case& c :
        {Case{ScreenshotEditorTool::select, true}, Case{ScreenshotEditorTool::text, true},
            Case{ScreenshotEditorTool::pen, false}, Case{ScreenshotEditorTool::rectangle, false}}) {
        SCOPED_TRACE(toString(c.tool).toStdString());
        EditorModelRig rig;
        type(rig, QStringLiteral("abc"));
        rig.model->commitOpenText();
        rig.model->clearSelection();
        rig.model->selectColor(AnnotationColor::black);
        rig.model->selectTool(c.tool);
        const QUuid before = rig.model->textEditorID();
        rig.model->pointerDown({35, 28}, 1);
        rig.model->pointerUp({35, 28});
        rig.model->pointerDown({35, 28}, 2);
        EXPECT_EQ(rig.model->textOrigin().has_value(), c.opens);
        if (c.opens) {
            EXPECT_EQ(*rig.model->textOrigin(), QPointF(20, 20));
            EXPECT_EQ(rig.model->textInitialValue(), QStringLiteral("abc"));
            EXPECT_EQ(rig.model->textInputColor(), AnnotationColor::rose)
                << "the mark's colour, not the current one";
            EXPECT_NE(rig.model->textEditorID(), before);
            EXPECT_FALSE(rig.model->interaction());
        }
    }
}

TEST(ScreenshotEditorModelTextTest, ReEditReplacesKeepingColourAndSizeOrDeletesWhenEmptied)
{
    struct Case {
        QString typed;
        QList<Annotation> items;
    };
    const Annotation original
        = TextMark{{20, 20}, QStringLiteral("abc"), AnnotationColor::rose, 24};
    for (const Case& c : {
             Case{QStringLiteral("abcd"),
                 {TextMark{{20, 20}, QStringLiteral("abcd"), AnnotationColor::rose, 24}}},
             Case{QStringLiteral("abc"), {original}},
             Case{QStringLiteral("  "), {}},
         }) {
        SCOPED_TRACE(c.typed.toStdString());
        EditorModelRig rig;
        type(rig, QStringLiteral("abc"));
        rig.model->commitOpenText();
        rig.model->clearSelection();
        rig.model->selectColor(AnnotationColor::green);
        rig.model->selectTool(ScreenshotEditorTool::select);
        const qsizetype entries = rig.model->document().undoStack.size();
        rig.model->pointerDown({35, 28}, 2);
        rig.model->commitText(c.typed, rig.model->textEditorID());
        EXPECT_EQ(rig.model->document().items, c.items);
        EXPECT_EQ(rig.model->document().undoStack.size(), entries + 1)
            << "one entry, even when unchanged";
        EXPECT_EQ(rig.model->selectedIndex(),
            c.items.isEmpty() ? std::nullopt : std::optional<qsizetype>(0));
    }
}

TEST(ScreenshotEditorModelTextTest, OpenTextIsCommittedFirstByTheListedOperations)
{
    using Operation = std::function<void(ScreenshotEditorModel&)>;
    const std::vector<std::pair<const char*, Operation>> operations{
        {"press",
            [](ScreenshotEditorModel& m) {
                m.pointerDown({150, 80}, 1);
            }},
        {"tool", [](ScreenshotEditorModel& m) { m.selectTool(ScreenshotEditorTool::pen); }},
        {"colour", [](ScreenshotEditorModel& m) { m.selectColor(AnnotationColor::red); }},
        {"width", [](ScreenshotEditorModel& m) { m.setLineWidth(9); }},
        {"slider", [](ScreenshotEditorModel& m) { m.lineWidthEditingChanged(true); }},
        {"redo", [](ScreenshotEditorModel& m) { m.redo(); }},
        {"copy", [](ScreenshotEditorModel& m) { m.copy(); }},
        {"save", [](ScreenshotEditorModel& m) { m.saveToDesktop(); }},
        {"both", [](ScreenshotEditorModel& m) { m.copyAndSave(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EditorModelRig rig;
        type(rig, QStringLiteral("x"));
        operation(*rig.model);
        EXPECT_NE(rig.model->textOrigin(), std::optional<QPointF>(QPointF(20, 20)))
            << "that field is closed (a press elsewhere with the text tool opens the next)";
        ASSERT_EQ(rig.model->document().items.size(), 1);
        EXPECT_EQ(rig.model->document().items[0].as<TextMark>()->string, QStringLiteral("x"));
    }

    const std::vector<std::pair<const char*, Operation>> leaveOpen{
        {"drag",
            [](ScreenshotEditorModel& m) {
                m.pointerDragged({5, 5});
            }},
        {"release",
            [](ScreenshotEditorModel& m) {
                m.pointerUp({5, 5});
            }},
        {"remove", [](ScreenshotEditorModel& m) { m.removeSelection(); }},
        {"clear", [](ScreenshotEditorModel& m) { m.clearSelection(); }},
        {"fit", [](ScreenshotEditorModel& m) { m.fitToWindow(); }},
    };
    for (const auto& [name, operation] : leaveOpen) {
        SCOPED_TRACE(name);
        EditorModelRig rig;
        type(rig, QStringLiteral("x"));
        operation(*rig.model);
        EXPECT_TRUE(rig.model->textOrigin());
        EXPECT_TRUE(rig.model->document().items.isEmpty());
    }
}

TEST(ScreenshotEditorModelTextTest, UndoWhileTypingAddsTheTextThenUndoesIt)
{
    EditorModelRig rig;
    type(rig, QStringLiteral("typed"));
    rig.model->undo();
    EXPECT_FALSE(rig.model->textOrigin());
    EXPECT_TRUE(rig.model->document().items.isEmpty());
    ASSERT_EQ(rig.model->document().redoStack.size(), 1);
    EXPECT_EQ(
        rig.model->document().redoStack[0][0].as<TextMark>()->string, QStringLiteral("typed"));
}

TEST(ScreenshotEditorModelTextTest, ReportsOfAnotherFieldAreIgnored)
{
    EditorModelRig rig;
    type(rig, QStringLiteral("first"));
    const QUuid first = rig.model->textEditorID();
    rig.model->pointerDown({150, 80}, 1);
    const QUuid second = rig.model->textEditorID();
    ASSERT_NE(first, second);
    rig.model->updatePendingText(QStringLiteral("stale"), first);
    rig.model->commitText(QStringLiteral("stale"), first);
    rig.model->cancelText(first);
    EXPECT_TRUE(rig.model->textOrigin()) << "the second field stays open";
    EXPECT_TRUE(rig.model->pendingTextValue().isEmpty());
    EXPECT_EQ(rig.model->document().items.size(), 1);

    rig.model->updatePendingText(QStringLiteral("second"), second);
    rig.model->cancelText(second);
    EXPECT_FALSE(rig.model->textOrigin());
    EXPECT_EQ(rig.model->document().items.size(), 1) << "cancel adds nothing";
    rig.model->commitText(QStringLiteral("late"), second);
    EXPECT_EQ(rig.model->document().items.size(), 1) << "a commit after the field ended";
}

} // namespace
