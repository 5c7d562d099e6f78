#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Screenshot/ScreenshotEditorToolbar.h"
#include "Views/Screenshot/ScreenshotEditorView.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"
#include "fakes/ScriptedAlerts.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QString replaceQuestion = QStringLiteral("編集中の画像を破棄しますか？");
const QString closeQuestion = QStringLiteral("編集内容を破棄しますか？");
constexpr int discard = 0;
constexpr int cancel = 1;

QImage capture(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EditorWindowController : public ::testing::Test {
public:
    EditorWindowController()
    {
        controller.configureAppearance = [this](QWidget& window) { configured.append(&window); };
    }

    ~EditorWindowController() override { processDeferredDeletes(); }

    void open(const QImage& image = capture(QSize(400, 200)))
    {
        controller.open(
            image, ScreenshotFormat::png, QStringLiteral("shot"),
            [this](ScreenshotEditorExportEvent event) { events.append(event); },
            [this](const QString& message) { errors.append(message); });
    }

    ScreenshotEditorModel& model() { return *controller.model(); }

    // A rectangle that was never exported.
    void mark()
    {
        model().selectTool(ScreenshotEditorTool::rectangle);
        model().pointerDown(QPointF(10, 10), 1);
        model().pointerDragged(QPointF(60, 40));
        model().pointerUp(QPointF(60, 40));
        ASSERT_TRUE(model().needsCloseConfirmation());
    }

    // A new text field with `text` typed and not yet committed.
    void type(const QString& text)
    {
        model().selectTool(ScreenshotEditorTool::text);
        model().pointerDown(QPointF(30, 30), 1);
        ASSERT_TRUE(model().textOrigin().has_value());
        model().updatePendingText(text, model().textEditorID());
    }

    ScreenshotEditorView& view()
    {
        return *controller.window()->findChild<ScreenshotEditorView*>();
    }

    void answer(int button)
    {
        alerts->responses.append(AlertResponse{button, {}, false});
        ASSERT_TRUE(alerts->answerNext());
    }

    TestClock clock;
    std::shared_ptr<FakeScreenshotEditorExporter> exporter
        = std::make_shared<FakeScreenshotEditorExporter>();
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    ScreenshotEditorWindowController controller{
        exporter, std::make_shared<FakeClock>(clock), alerts};
    QList<QWidget*> configured;
    QList<ScreenshotEditorExportEvent> events;
    QStringList errors;
};

TEST_F(EditorWindowController, OpensOneTitledCentredWindowAtTheComputedSize)
{
    open();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(controller.model(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("スクリーンショットを編集"));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(configured, QList<QWidget*>{window});

    // 400 × 200 points open at the minimum of 1000 × 420 unless the screen is smaller.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize expected(std::min(1000, screen.width()), std::min(420, screen.height()));
    EXPECT_EQ(window->size(), expected);
    EXPECT_EQ(window->minimumSize(), expected.boundedTo(QSize(1000, 420)));
    // Centred; the window manager's frame may shift it by a few points.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 8);
    EXPECT_EQ(model().baseImage().size(), QSize(400, 200));
    EXPECT_EQ(model().imageScale(), 1);
    EXPECT_EQ(model().filenameTemplate(), QStringLiteral("shot"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST_F(EditorWindowController, CancellingTheReplaceQuestionKeepsTheEditorAndDropsTheCapture)
{
    open();
    mark();
    QPointer<QWidget> window = controller.window();
    QPointer<ScreenshotEditorModel> first = controller.model();

    open(capture(QSize(300, 300)));
    ASSERT_EQ(alerts->requests.size(), 1);
    EXPECT_EQ(alerts->requests[0].messageText, replaceQuestion);
    EXPECT_EQ(alerts->requests[0].buttons,
        QStringList({QStringLiteral("破棄"), QStringLiteral("キャンセル")}));
    EXPECT_EQ(controller.model(), first) << "nothing changes before the answer";

    answer(cancel);
    processDeferredDeletes();
    EXPECT_EQ(controller.model(), first);
    EXPECT_EQ(controller.window(), window);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->document().items.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(EditorWindowController, DiscardingOpensTheNewCaptureWithoutASecondQuestion)
{
    open();
    mark();
    QPointer<QWidget> oldWindow = controller.window();
    QPointer<ScreenshotEditorModel> oldModel = controller.model();

    open(capture(QSize(300, 300)));
    answer(discard);
    processDeferredDeletes();
    EXPECT_FALSE(oldWindow);
    EXPECT_FALSE(oldModel);
    ASSERT_NE(controller.model(), nullptr);
    EXPECT_EQ(model().baseImage().size(), QSize(300, 300));
    EXPECT_TRUE(model().document().items.isEmpty());
    EXPECT_EQ(alerts->requests.size(), 1);
    EXPECT_TRUE(controller.window()->isVisible());
}

TEST_F(EditorWindowController, NothingToLoseIsReplacedOrClosedWithoutAQuestion)
{
    open();
    QPointer<ScreenshotEditorModel> empty = controller.model();
    open(capture(QSize(300, 300)));
    processDeferredDeletes();
    EXPECT_FALSE(empty);
    EXPECT_EQ(model().baseImage().size(), QSize(300, 300));

    // An export closes the editor by itself; the next capture opens at once.
    mark();
    model().copy();
    EXPECT_EQ(controller.window(), nullptr);
    open();
    ASSERT_NE(controller.window(), nullptr);

    EXPECT_TRUE(controller.window()->close());
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_TRUE(alerts->requests.isEmpty());
}

TEST_F(EditorWindowController, TheCloseButtonAsksWhileMarksWereNeverExported)
{
    open();
    mark();
    QPointer<QWidget> window = controller.window();

    EXPECT_FALSE(window->close());
    ASSERT_EQ(alerts->requests.size(), 1);
    EXPECT_EQ(alerts->requests[0].messageText, closeQuestion);
    EXPECT_EQ(alerts->requests[0].buttons,
        QStringList({QStringLiteral("破棄"), QStringLiteral("キャンセル")}));
    answer(cancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller.window(), window);

    // One question at a time, however often the button is pressed.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->close());
    EXPECT_EQ(alerts->requests.size(), 2);
    answer(discard);
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_EQ(controller.model(), nullptr);
    processDeferredDeletes();
    EXPECT_FALSE(window);
}

TEST_F(EditorWindowController, CopyAndSaveReportsAndClosesFromItsOwnButton)
{
    open();
    mark();
    QPointer<QWidget> window = controller.window();
    QPointer<ScreenshotEditorModel> editor = controller.model();

    view().toolbar().copyAndSaveButton().click();
    EXPECT_EQ(exporter->calls, QStringList({QStringLiteral("copy"), QStringLiteral("save")}));
    EXPECT_EQ(
        events, QList<ScreenshotEditorExportEvent>{ScreenshotEditorExportEvent::copiedAndSaved});
    EXPECT_TRUE(alerts->requests.isEmpty());
    EXPECT_EQ(controller.window(), nullptr);
    // Dropped, and gone once the button's click has returned.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    processDeferredDeletes();
    EXPECT_FALSE(window);
    EXPECT_FALSE(editor);
}

TEST_F(EditorWindowController, AFailedExportKeepsTheEditorOpen)
{
    open();
    mark();
    exporter->copyFails = true;
    model().copy();
    EXPECT_EQ(errors, QStringList{QStringLiteral("画像を書き出せませんでした")});
    EXPECT_TRUE(events.isEmpty());
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_TRUE(controller.window()->isVisible());
}

TEST_F(EditorWindowController, TypedTextIsCommittedBeforeEachQuestion)
{
    struct Case {
        const char* name;
        std::function<void(EditorWindowController&)> ask;
        QString question;
    };
    const QList<Case> cases{
        {"replace", [](EditorWindowController& t) { t.open(capture(QSize(50, 50))); },
            replaceQuestion},
        {"close", [](EditorWindowController& t) { t.controller.window()->close(); }, closeQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->requests.clear();
        open();
        type(QStringLiteral("ここを直す"));
        ASSERT_TRUE(model().document().items.isEmpty());

        QWidget* editor = controller.window();
        c.ask(*this);
        ASSERT_EQ(model().document().items.size(), 1);
        EXPECT_FALSE(model().textOrigin().has_value());
        ASSERT_EQ(alerts->requests.size(), 1);
        EXPECT_EQ(alerts->requests[0].messageText, c.question);
        // About the editor, over it whichever window is active.
        EXPECT_EQ(alerts->about.value(alerts->about.size() - 1), editor);
        answer(discard);
        processDeferredDeletes();
    }
}

// What the quit question asks of the editor: whether closing it now would lose marks.
TEST_F(EditorWindowController, TellsWhetherClosingItWouldLoseMarks)
{
    EXPECT_FALSE(controller.holdsUnexportedMarks()) << "no editor";
    open();
    EXPECT_FALSE(controller.holdsUnexportedMarks()) << "a capture without marks";

    // A text still being typed counts, committed as the close question commits it.
    type(QStringLiteral("メモ"));
    EXPECT_TRUE(controller.holdsUnexportedMarks());
    EXPECT_FALSE(model().textOrigin().has_value());
    EXPECT_EQ(model().document().items.size(), 1);

    // Kept after "キャンセル" of the close question; gone with the editor after an export.
    EXPECT_FALSE(controller.window()->close());
    answer(cancel);
    EXPECT_TRUE(controller.holdsUnexportedMarks());
    model().copy();
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_FALSE(controller.holdsUnexportedMarks());
    EXPECT_TRUE(alerts->openCount() == 0);
}

TEST_F(EditorWindowController, LeavingTheWindowCommitsTheText)
{
    open();
    QWidget* window = controller.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(QStringLiteral("メモ"));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(model().document().items.size(), 1);
    EXPECT_FALSE(model().textOrigin().has_value());
}

TEST_F(EditorWindowController, AnUnreadableCaptureIsReportedAfterTheOldEditorClosed)
{
    open(QImage());
    EXPECT_EQ(errors, QStringList{QStringLiteral("画像を読み込めませんでした")});
    EXPECT_EQ(controller.window(), nullptr);

    errors.clear();
    open();
    mark();
    open(QImage());
    answer(discard);
    EXPECT_EQ(errors, QStringList{QStringLiteral("画像を読み込めませんでした")});
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_EQ(controller.model(), nullptr);
}

TEST_F(EditorWindowController, ALargeRetinaCaptureOpensScaledDownAtItsPixelScale)
{
    QImage image = capture(QSize(3000, 2000));
    image.setDevicePixelRatio(2);
    open(image);
    EXPECT_EQ(model().imageScale(), 2);
    EXPECT_LT(model().zoom(), 1);
    EXPECT_GE(model().zoom(), 0.25);
    EXPECT_EQ(model().baseImage().size(), QSize(3000, 2000));
}

} // namespace
