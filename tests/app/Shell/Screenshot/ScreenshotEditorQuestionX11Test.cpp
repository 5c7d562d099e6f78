// test-labels: x11
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Views/Kit/Panels/BlockingQuestion.h"
#include "Views/Kit/Panels/ModalAlertPresenter.h"
#include "platform/PlatformServices.h"
#include "platform/WindowCloseRequests.h"
#include "platform/WindowFocusBackend.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"
#include "support/DesktopWindows.h"
#include "support/QtPrinters.h"
#include "support/ShownMessageBox.h"
#include "support/WindowManagerDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The editor's question about its marks, under a real window manager (openbox), which
// stacks and focuses the windows: the cases run in a child process on a server of their own.

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_EDITOR_QUESTION_DISPLAY_CHILD";
constexpr QSize screenSize{1280, 800};
constexpr int waitMs = 20000;

// ---- The child ----

QAbstractButton* buttonOf(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

bool managed(const DesktopWindows& windows, DesktopWindows::WindowId window)
{
    const std::vector<DesktopWindows::WindowId> stack = windows.stacking();
    return std::find(stack.begin(), stack.end(), window) != stack.end();
}

class EditorQuestionOnDisplay : public ::testing::Test {
public:
    void TestBody() override
    {
        std::unique_ptr<PlatformServices> platform = createPlatformServices();
        DesktopWindows windows;
        ASSERT_TRUE(windows.isOpen());
        // The main window, where the user works, overlapping the editor.
        QWidget mainWindow;
        mainWindow.setWindowTitle(QStringLiteral("ボカペル"));
        mainWindow.setGeometry(40, 60, 1100, 650);
        mainWindow.show();
        auto alerts = std::make_shared<ModalAlertPresenter>(
            [&mainWindow] { return &mainWindow; }, &platform->windowFocus());
        BlockingQuestion::followCloseRequests(
            platform->windowCloseRequests(), &platform->windowFocus());
        TestClock clock;
        ScreenshotEditorWindowController controller{
            std::make_shared<FakeScreenshotEditorExporter>(), std::make_shared<FakeClock>(clock),
            alerts};
        QImage capture(QSize(400, 200), QImage::Format_ARGB32_Premultiplied);
        capture.fill(Qt::white);
        controller.open(
            capture, ScreenshotFormat::png, QStringLiteral("shot"),
            [](ScreenshotEditorExportEvent) {}, [](const QString&) {});
        QPointer<QWidget> editor = controller.window();
        ASSERT_TRUE(editor);
        ScreenshotEditorModel& model = *controller.model();
        model.selectTool(ScreenshotEditorTool::rectangle);
        model.pointerDown(QPointF(10, 10), 1);
        model.pointerDragged(QPointF(60, 40));
        model.pointerUp(QPointF(60, 40));
        ASSERT_TRUE(model.needsCloseConfirmation());

        const DesktopWindows::WindowId main = mainWindow.winId();
        const DesktopWindows::WindowId edited = editor->winId();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return managed(windows, main) && managed(windows, edited); }, waitMs));
        // The user works in the main window, which lies over the editor.
        ASSERT_TRUE(windows.activateAndWait(main, waitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows.stackedAbove(main, edited); }, waitMs));

        // A task bar's "close" for the editor: the question goes over the editor, which comes
        // forward with it; the main window is not raised over them.
        windows.requestClose(edited);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return shownMessageBox(ScreenshotEditorWindowController::closeQuestion); },
            waitMs));
        QPointer<QMessageBox> question
            = shownMessageBox(ScreenshotEditorWindowController::closeQuestion);
        const DesktopWindows::WindowId asked = question->winId();
        ASSERT_TRUE(QTest::qWaitFor([&] { return managed(windows, asked); }, waitMs));
        EXPECT_EQ(windows.transientFor(asked), std::optional(edited));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return windows.stackedAbove(asked, edited) && windows.stackedAbove(edited, main);
            },
            waitMs));

        // Back in the main window, the user clicks the editor beside the question, where the
        // main window leaves it uncovered: the question stays open above it.
        ASSERT_TRUE(windows.activateAndWait(main, waitMs));
        const QRect editorFrame = windows.frame(edited);
        const QPoint beside(editorFrame.left() + 15, editorFrame.bottom() - 30);
        ASSERT_FALSE(windows.frame(asked).contains(beside));
        ASSERT_LT(beside.x(), windows.frame(main).left() - 10) << "the main window covers it";
        ASSERT_TRUE(windows.clickAt(beside));
        // The window manager gives the editor, or its question, the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows.activeWindow() != main; }, waitMs));
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->isVisible());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return windows.stackedAbove(asked, edited) && windows.stackedAbove(asked, main);
            },
            waitMs));

        // The main window comes forward over both; another close request for the editor brings
        // the question back to the front with the keyboard.
        // Asked again until it holds: the focus the click gave may still be on its way.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (windows.activeWindow() == main && windows.stackedAbove(main, asked))
                    return true;
                windows.activate(main);
                return false;
            },
            waitMs));
        windows.requestClose(edited);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return windows.activeWindow() == asked && windows.stackedAbove(asked, main); },
            waitMs))
            << "active " << windows.activeWindow() << ", question " << asked;
        ASSERT_TRUE(question);

        // "キャンセル" keeps the editor and its mark.
        QAbstractButton* cancel = buttonOf(*question, QStringLiteral("キャンセル"));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }, waitMs));
        EXPECT_EQ(controller.window(), editor.data());
        ASSERT_NE(controller.model(), nullptr);
        EXPECT_EQ(controller.model()->document().items.size(), 1);
        platform->windowCloseRequests().setHandler({});
    }
};

[[maybe_unused]] const bool childCasesRegistered = [] {
    if (!qEnvironmentVariableIsSet(childVariable))
        return false;
    ::testing::RegisterTest("EditorQuestionOnDisplay", "StaysOverTheEditorItIsAbout", nullptr,
        nullptr, __FILE__, __LINE__,
        []() -> ::testing::Test* { return new EditorQuestionOnDisplay; });
    return true;
}();

// ---- The parent ----

TEST(ScreenshotEditorQuestionX11Test, StaysOverTheEditorItIsAbout)
{
    WindowManagerDisplay display(screenSize);
    ASSERT_TRUE(display.isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run = display.runChild(
        childVariable, QStringLiteral("EditorQuestionOnDisplay.StaysOverTheEditorItIsAbout"));
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

} // namespace
