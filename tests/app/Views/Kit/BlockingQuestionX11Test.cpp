// test-labels: x11
#include "Views/Kit/Panels/ModalAlertPresenter.h"
#include "platform/PlatformServices.h"

#include "support/DesktopWindows.h"
#include "support/QtPrinters.h"
#include "support/ShownMessageBox.h"
#include "support/WindowManagerDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// A question modal to the whole program, under a real window manager (openbox): asked to,
// the presenter brings it above another program's window that hid it and gives it the
// keyboard. The case runs in a child process on a server of its own.

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_BLOCKING_QUESTION_DISPLAY_CHILD";
constexpr int waitMs = 20000;

class BlockingQuestionOnDisplay : public ::testing::Test {
public:
    void TestBody() override
    {
        std::unique_ptr<PlatformServices> platform = createPlatformServices();
        DesktopWindows windows;
        ASSERT_TRUE(windows.isOpen());
        // No window of the program is shown (it lives in the tray): the question is modal to
        // the whole program.
        ModalAlertPresenter presenter([] { return nullptr; }, &platform->windowFocus());
        AlertRequest request;
        request.messageText = QStringLiteral("前回、ボカペルが予期せず終了しました");
        request.buttons = {QStringLiteral("送信する"), QStringLiteral("送信しない")};
        presenter.ask(request, nullptr, {});
        QPointer<QMessageBox> box;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                box = shownMessageBox(request.messageText);
                return !box.isNull();
            },
            waitMs));
        ASSERT_EQ(box->windowModality(), Qt::ApplicationModal);
        const DesktopWindows::WindowId question = box->winId();
        ASSERT_TRUE(windows.activateAndWait(question, waitMs));

        // Another program's window comes over it.
        const DesktopWindows::WindowId other
            = windows.createOtherWindow(windows.frame(question).adjusted(-40, -40, 40, 40));
        ASSERT_TRUE(windows.activateAndWait(other, waitMs));
        ASSERT_TRUE(windows.stackedAbove(other, question));

        EXPECT_TRUE(presenter.bringBlockingQuestionForward());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return windows.activeWindow() == question && windows.stackedAbove(question, other);
            },
            waitMs))
            << "active " << windows.activeWindow() << ", question " << question;
        box->reject();
    }
};

[[maybe_unused]] const bool childCasesRegistered = [] {
    if (!qEnvironmentVariableIsSet(childVariable))
        return false;
    ::testing::RegisterTest("BlockingQuestionOnDisplay", "ComesAboveAnotherProgramsWindow", nullptr,
        nullptr, __FILE__, __LINE__,
        []() -> ::testing::Test* { return new BlockingQuestionOnDisplay; });
    return true;
}();

// ---- The parent ----

TEST(BlockingQuestionX11Test, ComesAboveAnotherProgramsWindow)
{
    WindowManagerDisplay display(QSize(1280, 800));
    ASSERT_TRUE(display.isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run = display.runChild(
        childVariable, QStringLiteral("BlockingQuestionOnDisplay.ComesAboveAnotherProgramsWindow"));
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

} // namespace
