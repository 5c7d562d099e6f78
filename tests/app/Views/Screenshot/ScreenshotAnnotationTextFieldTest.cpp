#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "Views/Kit/Style/MumoFont.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;
using vocapel::test::saveWidgetSnapshot;

namespace {

// A window with a plain button beside the field, to take the focus away.
struct FieldRig {
    explicit FieldRig(const QString& initial = QStringLiteral("abc"))
    {
        window.resize(300, 100);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        field = new ScreenshotAnnotationTextField(id, initial, AnnotationColor::blue, &window);
        window.show();
    }

    bool waitForFieldFocus()
    {
        return QTest::qWaitFor([&] { return window.focusWidget() == field; });
    }

    QUuid id = QUuid::createUuid();
    QWidget window;
    QWidget* other = nullptr;
    ScreenshotAnnotationTextField* field = nullptr;
};

TEST(ScreenshotAnnotationTextFieldTest, ShowsTheTextInTheEditorFontAndTheMarkColour)
{
    FieldRig r;
    EXPECT_EQ(r.field->text(), QStringLiteral("abc"));
    EXPECT_EQ(r.field->font(), MumoFont::screenshotEditorTextNSFont());
    EXPECT_EQ(r.field->palette().color(QPalette::Text), QColor(30, 136, 229));

    r.field->setText(QStringLiteral("abcd"));
    r.field->setColor(AnnotationColor::black);
    EXPECT_EQ(r.field->palette().color(QPalette::Text), QColor(17, 17, 17));
    EXPECT_EQ(r.field->text(), QStringLiteral("abcd")) << "a colour update keeps the text";

    r.field->setText(QStringLiteral("ここを確認 ✓"));
    r.field->setColor(AnnotationColor::rose);
    r.field->resize(r.field->sizeHint().width() * 2, r.field->sizeHint().height());
    EXPECT_FALSE(
        saveWidgetSnapshot(*r.field, QStringLiteral("screenshot-annotation-text-field")).isEmpty());
}

TEST(ScreenshotAnnotationTextFieldTest, TakesTheFocusOneLoopTurnLater)
{
    FieldRig r;
    EXPECT_NE(r.window.focusWidget(), r.field);
    EXPECT_TRUE(r.waitForFieldFocus());
}

TEST(ScreenshotAnnotationTextFieldTest, ReturnCommitsEscapeCancelsAndLosingFocusCommits)
{
    FieldRig r;
    ASSERT_TRUE(r.waitForFieldFocus());
    QSignalSpy changed(r.field, &ScreenshotAnnotationTextField::pendingTextChanged);
    QSignalSpy committed(r.field, &ScreenshotAnnotationTextField::commitRequested);
    QSignalSpy cancelled(r.field, &ScreenshotAnnotationTextField::cancelRequested);

    QTest::keyClicks(r.field, QStringLiteral("d"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0], (QVariantList{QStringLiteral("abcd"), r.id}));

    QTest::keyClick(r.field, Qt::Key_Return);
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed[0], (QVariantList{QStringLiteral("abcd"), r.id}));
    EXPECT_EQ(r.field->text(), QStringLiteral("abcd")) << "no line break";

    QTest::keyClick(r.field, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cancelled[0], QVariantList{r.id});

    r.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.window));
    r.field->setFocus();
    r.other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(committed.count(), 2);
    EXPECT_EQ(committed[1], (QVariantList{QStringLiteral("abcd"), r.id}));
}

TEST(ScreenshotAnnotationTextFieldTest, BoundFieldTypesIntoTheModelAndOutlivesIt)
{
    auto rig = std::make_unique<EditorModelRig>();
    rig->model->selectTool(ScreenshotEditorTool::text);
    rig->model->pointerDown({20, 20}, 1);
    QWidget window;
    QWidget* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto* field = new ScreenshotAnnotationTextField(
        rig->model->textEditorID(), QString(), AnnotationColor::rose, &window);
    field->bindTo(*rig->model);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));

    // Japanese arrives from the input method as a committed string.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("メモ"));
    QApplication::sendEvent(field, &typed);
    EXPECT_EQ(rig->model->pendingTextValue(), QStringLiteral("メモ"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(rig->model->document().items.size(), 1);
    other->setFocus();
    EXPECT_EQ(rig->model->document().items.size(), 1) << "the later focus loss is ignored";

    // The editor goes while the field still reports.
    field->setFocus();
    rig.reset();
    other->setFocus();
    SUCCEED();
}

} // namespace
