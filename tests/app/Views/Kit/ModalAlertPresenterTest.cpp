// test-labels: x11
#include "Views/Kit/Panels/ModalAlertPresenter.h"

#include "Reports/CrashReportPrompt.h"
#include "Views/Kit/Panels/BlockingQuestion.h"
#include "Views/Kit/Panels/TextFittingMessageBox.h"
#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoControlStyle.h"
#include "Views/Kit/Style/MumoPalette.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "fakes/FakePlatformServices.h"
#include "platform/WindowFocusBackend.h"
#include "support/QtPrinters.h"
#include "support/ShownMessageBox.h"
#include "support/WhenAlertShows.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace vocapel;

namespace {

// Runs `act` on the alert once it is on screen, from inside its modal loop.
AlertResponse runWith(const AlertRequest& request, std::function<void(QMessageBox&)> act)
{
    test::WhenAlertShows working(std::move(act));
    return ModalAlertPresenter().run(request);
}

// The shown message box whose text is `text`, or null.
QMessageBox* shownBox(const QString& text)
{
    return test::shownMessageBox(text);
}

// The label of the box that shows `text`, or null.
QLabel* labelShowing(QMessageBox& box, const QString& text)
{
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return label;
    }
    return nullptr;
}

QPushButton* button(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* candidate : box.buttons()) {
        if (candidate->text() == title)
            return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

TEST(ModalAlertPresenter, KeyDialogMasksTheFieldAndReturnsWhatWasTyped)
{
    AlertRequest request;
    request.messageText = QStringLiteral("Gemini APIキーを変更");
    request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
    request.secureFieldSize = QSize(360, 24);

    const AlertResponse response = runWith(request, [](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Gemini APIキーを変更"));
        QLineEdit* field = box.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->size(), QSize(360, 24));
        // The field lies between the texts and the buttons.
        QPushButton* save = button(box, QStringLiteral("保存"));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->isDefault());
        EXPECT_LT(field->mapTo(&box, QPoint(0, 0)).y(), save->mapTo(&box, QPoint(0, 0)).y());
        QTest::keyClicks(field, QStringLiteral("AIza-typed"));
        vocapel::test::saveWidgetSnapshot(box, QStringLiteral("key-dialog"));
        QTest::keyClick(field, Qt::Key_Return);
    });

    EXPECT_EQ(response.button, 0);
    EXPECT_EQ(response.fieldText, QStringLiteral("AIza-typed"));
}

// The key's field lies whole inside the dialog, as clear of its right edge as the buttons
// are, and as tall as its text needs, whatever size the desktop's text has.
TEST(ModalAlertPresenter, TheKeyFieldFitsInsideTheDialogAtEveryTextSize)
{
    const QFont original = QApplication::font();
    for (const int pixels : {8, 10, 13, 16, 20, 26, 34, 44}) {
        SCOPED_TRACE(std::to_string(pixels) + " px");
        QFont font = original;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        for (const QString& title :
            {QStringLiteral("Gemini APIキーを変更"), QStringLiteral("OpenAI APIキーを変更")}) {
            AlertRequest request;
            request.messageText = title;
            request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
            request.secureFieldSize = QSize(360, 24);
            runWith(request, [&](QMessageBox& box) {
                QLineEdit* field = box.findChild<QLineEdit*>();
                ASSERT_NE(field, nullptr);
                const QRect inBox(field->mapTo(&box, QPoint(0, 0)), field->size());
                QPushButton* cancel = button(box, QStringLiteral("キャンセル"));
                ASSERT_NE(cancel, nullptr);
                const QRect cancelInBox(cancel->mapTo(&box, QPoint(0, 0)), cancel->size());
                EXPECT_TRUE(box.rect().contains(inBox))
                    << inBox.x() << '+' << inBox.width() << " in " << box.width();
                EXPECT_LE(inBox.right(), cancelInBox.right())
                    << inBox.right() << " beside the buttons' " << cancelInBox.right();
                EXPECT_GE(field->width(), 360);
                EXPECT_GE(field->height(), field->sizeHint().height());
                if (pixels == 26)
                    vocapel::test::saveWidgetSnapshot(box, QStringLiteral("key-dialog-large-text"));
                box.done(1);
            });
        }
    }
    QApplication::setFont(original);
}

// The box sizes itself again when the desktop's theme, the style or the font changes, and the
// toolkit builds its layout anew on a theme or style change: the key's field stays inside the
// box through all of these, also with a message far narrower than the field.
TEST(ModalAlertPresenter, TheKeyFieldStaysInsideTheBoxWheneverTheBoxIsSizedAgain)
{
    MumoControlStyle otherStyle;
    struct Change {
        const char* name;
        std::function<void(QMessageBox&)> apply;
    };
    const QList<Change> changes{
        {"shown", [](QMessageBox&) {}},
        {"the desktop's theme",
            [](QMessageBox& box) {
                QEvent theme(QEvent::ThemeChange);
                QCoreApplication::sendEvent(&box, &theme);
            }},
        {"the style", [&otherStyle](QMessageBox& box) { box.setStyle(&otherStyle); }},
        {"a larger font",
            [](QMessageBox& box) {
                QFont font = box.font();
                font.setPixelSize(30);
                box.setFont(font);
            }},
        {"the theme, then a smaller font",
            [](QMessageBox& box) {
                QEvent theme(QEvent::ThemeChange);
                QCoreApplication::sendEvent(&box, &theme);
                QFont font = box.font();
                font.setPixelSize(9);
                box.setFont(font);
            }},
    };
    for (const QString& title : {QStringLiteral("Gemini APIキーを変更"), QStringLiteral("キー")}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(title.toStdString() + ", " + change.name);
            AlertRequest request;
            request.messageText = title;
            request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
            request.secureFieldSize = QSize(360, 24);
            runWith(request, [&](QMessageBox& box) {
                change.apply(box);
                QCoreApplication::processEvents();
                QLineEdit* field = box.findChild<QLineEdit*>();
                ASSERT_NE(field, nullptr);
                const QRect inBox(field->mapTo(&box, QPoint(0, 0)), field->size());
                EXPECT_TRUE(box.rect().contains(inBox))
                    << inBox.x() << '+' << inBox.width() << " in " << box.width();
                EXPECT_GE(field->width(), 360);
                // Below the texts and above the buttons, as when the box was first shown.
                QPushButton* save = button(box, QStringLiteral("保存"));
                ASSERT_NE(save, nullptr);
                EXPECT_GE(save->mapTo(&box, QPoint(0, 0)).y(), inBox.bottom());
                QLabel* message = labelShowing(box, title);
                ASSERT_NE(message, nullptr);
                EXPECT_LE(message->mapTo(&box, QPoint(0, message->height())).y(), inBox.top());
                // Typing still goes into it.
                QTest::keyClicks(field, QStringLiteral("sk"));
                EXPECT_EQ(field->text(), QStringLiteral("sk"));
                box.done(1);
            });
        }
    }
}

TEST(ModalAlertPresenter, QuestionAnswersWithTheButtonPressed)
{
    AlertRequest request;
    request.style = AlertRequest::Style::critical;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText = QStringLiteral("この例を覚えますか？");
    request.buttons = {QStringLiteral("はい"), QStringLiteral("いいえ")};

    const AlertResponse response = runWith(request, [](QMessageBox& box) {
        EXPECT_EQ(box.informativeText(), QStringLiteral("この例を覚えますか？"));
        EXPECT_EQ(box.findChild<QLineEdit*>(), nullptr);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        vocapel::test::saveWidgetSnapshot(box, QStringLiteral("yes-no-alert"));
        QTest::mouseClick(button(box, QStringLiteral("いいえ")), Qt::LeftButton);
    });

    EXPECT_EQ(response.button, 1);
}

TEST(ModalAlertPresenter, CheckBoxStartsUntickedAndReportsItsState)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = CrashReportPrompt::alertMessage;
    request.informativeText = CrashReportPrompt::alertInformation;
    request.buttons = {CrashReportPrompt::sendButton, CrashReportPrompt::dontSendButton};
    request.checkBoxTitle = CrashReportPrompt::rememberChoice;

    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        const AlertResponse response = runWith(request, [tick](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            QCheckBox* check = box.checkBox();
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), QStringLiteral("今後は確認せずに、この選択を使う"));
            EXPECT_FALSE(check->isChecked());
            EXPECT_TRUE(button(box, QStringLiteral("送信する"))->isDefault());
            if (tick) {
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
                EXPECT_TRUE(check->isChecked());
                vocapel::test::saveWidgetSnapshot(box, QStringLiteral("crash-alert"));
            }
            QTest::mouseClick(button(box, QStringLiteral("送信しない")), Qt::LeftButton);
        });
        EXPECT_EQ(response.button, 1);
        EXPECT_EQ(response.checkBoxChecked, tick);
    }
}

TEST(ModalAlertPresenter, EscAndTheCloseButtonEndEveryAlert)
{
    struct Case {
        const char* name;
        QStringList buttons;
        bool byEsc;
        int expected;
    };
    const QStringList three{
        QStringLiteral("OK"), QStringLiteral("キャンセル"), QStringLiteral("発行ページを開く")};
    const QStringList two{QStringLiteral("はい"), QStringLiteral("いいえ")};
    const Case cases[] = {
        // The toolkit finds no cancel button among three: the alert ends unanswered.
        {"three buttons, Esc", three, true, -1},
        {"three buttons, close button", three, false, -1},
        // Between two, the second is the cancel one, as before.
        {"two buttons, Esc", two, true, 1},
        {"two buttons, close button", two, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertRequest request;
        request.messageText = QStringLiteral("ボカペル");
        request.buttons = c.buttons;
        request.secureFieldSize = QSize(300, 24);
        const bool byEsc = c.byEsc;
        const AlertResponse response = runWith(request, [byEsc](QMessageBox& box) {
            QLineEdit* field = box.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, QStringLiteral("typed"));
            if (byEsc)
                QTest::keyClick(field, Qt::Key_Escape);
            else
                box.close();
            if (box.isVisible()) {
                ADD_FAILURE() << "the alert stayed open";
                box.done(-2);
            }
        });
        EXPECT_EQ(response.button, c.expected);
        EXPECT_EQ(response.fieldText, QStringLiteral("typed"));
    }
}

TEST(ModalAlertPresenter, TheTextsCanBeSelectedToCopyThem)
{
    AlertRequest request;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText = QStringLiteral("https://platform.openai.com/api-keys");
    request.buttons = {QStringLiteral("OK")};
    runWith(request, [](QMessageBox& box) {
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("https://platform.openai.com/api-keys")) {
                EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
                box.done(0);
                return;
            }
        }
        ADD_FAILURE() << "no label holds the address";
        box.done(0);
    });
}

// Texts from outside (a feed's version, say) are shown as they are: markup stays text and
// no link in them can be followed.
TEST(ModalAlertPresenter, MarkupInTheTextsStaysText)
{
    const QString link = QStringLiteral(R"(<a href="file:///etc/passwd">1.9.0</a>)");
    AlertRequest request;
    request.messageText = QStringLiteral("<b>ボカペル</b>");
    request.informativeText = QStringLiteral("新しいバージョン ") + link;
    request.buttons = {QStringLiteral("OK")};
    runWith(request, [&](QMessageBox& box) {
        int texts = 0;
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++texts;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
        EXPECT_EQ(texts, 2);
        box.done(0);
    });
}

// A Japanese line breaks only where the text does: the box grows to the natural width of
// its lines instead of breaking a word in two ("音声入/力").
TEST(ModalAlertPresenter, LongJapaneseLinesKeepTheirWordsWhole)
{
    struct Case {
        const char* name;
        QString message;
        QString information;
    };
    const Case cases[] = {
        {"a long message",
            QStringLiteral(
                "音声入力と選択編集のキーが、ほかのアプリに使われているため登録できませんでした"),
            QStringLiteral("設定を開いてください。")},
        {"an informative text of two long lines", QStringLiteral("ボカペル"),
            QStringLiteral(
                "設定の「機能ごとの設定」で、音声入力と選択編集に別のキーを選んでください。\n"
                "録音した音声は履歴に残っていて、あとから何度でも文字起こしできます。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertRequest request;
        request.style = AlertRequest::Style::warning;
        request.messageText = c.message;
        request.informativeText = c.information;
        request.buttons = {QStringLiteral("OK")};
        runWith(request, [&c](QMessageBox& box) {
            for (const QString& text : {c.message, c.information}) {
                SCOPED_TRACE(text.toStdString());
                QLabel* label = labelShowing(box, text);
                ASSERT_NE(label, nullptr);
                const QFontMetrics metrics(label->font());
                int widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                EXPECT_GE(label->width(), widest);
                // As tall as the text with no line broken.
                EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(100000));
            }
            EXPECT_TRUE(box.screen()->availableGeometry().contains(box.geometry()));
            vocapel::test::saveWidgetSnapshot(box, QStringLiteral("long-japanese-alert"));
            box.done(0);
        });
    }
}

// A line longer than the screen is wide breaks after all, in a box as wide as the screen
// allows.
TEST(ModalAlertPresenter, ALineLongerThanTheScreenFillsItsWidth)
{
    AlertRequest request;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText = QStringLiteral("音声入力と選択編集のキーを変えました。").repeated(12);
    request.buttons = {QStringLiteral("OK")};
    runWith(request, [](QMessageBox& box) {
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_EQ(box.width(), screen.width() - 2 * TextFittingMessageBox::screenMargin);
        EXPECT_TRUE(screen.contains(box.geometry()));
        box.done(0);
    });
}

// ---- Asked without waiting ----

AlertRequest keyDialog()
{
    AlertRequest request;
    request.messageText = QStringLiteral("Gemini APIキーを変更");
    request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
    request.secureFieldSize = QSize(360, 24);
    return request;
}

// The title the window manager shows for `window` (its _NET_WM_NAME), read over a
// connection of our own as another client would.
QString shownTitle(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, ::Window(window.winId()), name, 0, 1024, False, utf8, &type,
            &format, &count, &after, &data)
            == Success
        && data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        XFree(data);
    }
    XCloseDisplay(display);
    return title;
}

// Alerts carry the program's name as its main window does, never the toolkit's
// application name.
TEST(ModalAlertPresenter, AlertsAreTitledWithTheProgramsName)
{
    const QString expected = QStringLiteral("ボカペル");
    AlertRequest request;
    request.messageText = QStringLiteral("ファイルを保存できませんでした");
    request.buttons = {QStringLiteral("OK")};
    runWith(request, [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownTitle(box) == expected; }))
            << shownTitle(box).toStdString();
        box.done(0);
    });

    ModalAlertPresenter presenter;
    presenter.ask(keyDialog(), nullptr, {});
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
    EXPECT_EQ(box->windowTitle(), expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTitle(*box) == expected; }))
        << shownTitle(*box).toStdString();
    box->done(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
}

TEST(ModalAlertPresenter, AskReturnsAtOnceAndAnswersFromTheEventLoop)
{
    ModalAlertPresenter presenter;
    QObject context;
    QList<AlertResponse> answers;

    presenter.ask(
        keyDialog(), &context, [&](const AlertResponse& response) { answers.append(response); });

    // Back before any answer: the box is up and nothing waited for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
    EXPECT_TRUE(answers.isEmpty());
    QLineEdit* field = box->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, QStringLiteral("AIza-typed"));
    QTest::keyClick(field, Qt::Key_Return);

    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].button, 0);
    EXPECT_EQ(answers[0].fieldText, QStringLiteral("AIza-typed"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); })) << "the box goes once answered";
}

TEST(ModalAlertPresenter, AskedAlertAnswersWithTheButtonAndTheCheckBox)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = CrashReportPrompt::alertMessage;
    request.informativeText = CrashReportPrompt::alertInformation;
    request.buttons = {CrashReportPrompt::sendButton, CrashReportPrompt::dontSendButton};
    request.checkBoxTitle = CrashReportPrompt::rememberChoice;
    ModalAlertPresenter presenter;
    std::optional<AlertResponse> answer;

    presenter.ask(request, nullptr, [&](const AlertResponse& response) { answer = response; });

    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(CrashReportPrompt::alertMessage); }));
    QMessageBox& box = *shownBox(CrashReportPrompt::alertMessage);
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    ASSERT_NE(box.checkBox(), nullptr);
    QTest::mouseClick(box.checkBox(), Qt::LeftButton, {}, QPoint(8, box.checkBox()->height() / 2));
    QTest::mouseClick(button(box, CrashReportPrompt::dontSendButton), Qt::LeftButton);

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->button, 1);
    EXPECT_TRUE(answer->checkBoxChecked);
}

TEST(ModalAlertPresenter, AskedAlertIsWindowModalOverTheActiveWindow)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ModalAlertPresenter presenter;
    int answers = 0;

    presenter.ask(keyDialog(), nullptr, [&](const AlertResponse&) { ++answers; });

    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    QMessageBox& box = *shownBox(QStringLiteral("Gemini APIキーを変更"));
    EXPECT_EQ(box.parentWidget(), &window);
    EXPECT_EQ(box.windowModality(), Qt::WindowModal);
    QTest::mouseClick(button(box, QStringLiteral("キャンセル")), Qt::LeftButton);
    EXPECT_EQ(answers, 1);
}

// With no window active (a window just shown at launch is not active yet), a question goes
// over the main window while that is shown, and is modal to the whole program while it is not:
// either way the window manager keeps it above the main window.
TEST(ModalAlertPresenter, AnAskedAlertWithNoActiveWindowGoesOverTheShownMainWindow)
{
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    ModalAlertPresenter presenter([&mainWindow] { return &mainWindow; });
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "main window shown" : "main window hidden");
        mainWindow.setVisible(shown);
        int answers = 0;
        presenter.ask(keyDialog(), nullptr, [&](const AlertResponse&) { ++answers; });
        ASSERT_TRUE(
            QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
        QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
        EXPECT_EQ(box->parentWidget(), shown ? &mainWindow : nullptr);
        EXPECT_EQ(box->windowModality(), shown ? Qt::WindowModal : Qt::ApplicationModal);
        EXPECT_TRUE(QApplication::modalWindow() != nullptr);
        QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    }
}

// The activations asked of the window system, in order.
class RecordingFocus final : public WindowFocusBackend {
public:
    std::optional<WindowId> frontmostForeignWindow() override { return std::nullopt; }
    bool activate(WindowId window) override
    {
        activated.append(window);
        return true;
    }
    void showOnAllDesktops(WindowId) override { }
    QList<WindowId> activated;
};

// A question about a window goes over that window whichever one is active, blocks that one
// alone, and brings it forward when a close request for it comes while it is blocked.
TEST(ModalAlertPresenter, AQuestionAboutAWindowGoesOverItAndComesForwardOnItsCloseRequest)
{
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    QWidget editor;
    editor.resize(300, 200);
    editor.show();
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    RecordingFocus focus;
    ModalAlertPresenter presenter([&mainWindow] { return &mainWindow; }, &focus);
    test::FakePlatformServices::CloseRequests requests;
    BlockingQuestion::followCloseRequests(requests, &focus);
    ASSERT_TRUE(requests.handler);

    int answers = 0;
    presenter.askAbout(&editor, keyDialog(), nullptr, [&](const AlertResponse&) { ++answers; });
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
    EXPECT_EQ(box->parentWidget(), &editor);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(BlockingQuestion::over(editor), box.data());
    EXPECT_EQ(BlockingQuestion::over(mainWindow), nullptr);
    EXPECT_EQ(BlockingQuestion::overProgram(), nullptr);
    EXPECT_FALSE(presenter.bringBlockingQuestionForward()) << "it blocks no other window";

    // The main window's close request is the toolkit's to handle; the editor's comes to the
    // question.
    focus.activated.clear();
    requests.handler(mainWindow.winId());
    requests.handler(editor.winId());
    requests.handler(0);
    EXPECT_EQ(focus.activated, QList<WindowFocusBackend::WindowId>{box->winId()});

    QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));

    // About a hidden window, the question goes where `ask` puts it.
    editor.hide();
    presenter.askAbout(&editor, keyDialog(), nullptr, {});
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    box = shownBox(QStringLiteral("Gemini APIキーを変更"));
    EXPECT_EQ(box->parentWidget(), &mainWindow);
    QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    requests.setHandler({});
}

// A question modal to the whole program blocks every window: asked for, it is brought to
// the front with the keyboard, and found for every window it blocks.
TEST(ModalAlertPresenter, AQuestionThatBlocksEveryWindowIsBroughtForward)
{
    // A window of the program, such as the launcher's panel.
    QWidget panel;
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    for (const bool throughTheWindowSystem : {true, false}) {
        SCOPED_TRACE(throughTheWindowSystem ? "through the window system" : "through the toolkit");
        RecordingFocus focus;
        ModalAlertPresenter presenter({}, throughTheWindowSystem ? &focus : nullptr);
        EXPECT_FALSE(presenter.bringBlockingQuestionForward()) << "no question";
        presenter.ask(keyDialog(), nullptr, {});
        ASSERT_TRUE(
            QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
        QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
        ASSERT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(BlockingQuestion::overProgram(), box.data());
        EXPECT_EQ(BlockingQuestion::over(panel), box.data());
        EXPECT_EQ(BlockingQuestion::over(*box), nullptr) << "nothing blocks the question";

        EXPECT_TRUE(presenter.bringBlockingQuestionForward());
        if (throughTheWindowSystem)
            EXPECT_EQ(focus.activated, QList<WindowFocusBackend::WindowId>{box->winId()});
        else
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    }
}

// An alert sits in the windows' light or dark appearance, not in the toolkit's own palette.
TEST(ModalAlertPresenter, AlertTakesTheConfiguredAppearance)
{
    const struct {
        AppearanceMode mode;
        bool dark;
    } cases[] = {{AppearanceMode::dark, true}, {AppearanceMode::light, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        WindowAppearance::setDefaultMode(c.mode);
        ModalAlertPresenter presenter;
        presenter.ask(keyDialog(), nullptr, {});
        ASSERT_TRUE(
            QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
        QPointer<QMessageBox> box = shownBox(QStringLiteral("Gemini APIキーを変更"));
        EXPECT_EQ(isDarkAppearance(*box), c.dark);
        EXPECT_EQ(box->palette().color(QPalette::Window),
            MumoPalette::controls(c.dark).color(QPalette::Window));
        EXPECT_EQ(box->palette().color(QPalette::WindowText),
            MumoPalette::controls(c.dark).color(QPalette::WindowText));
        // The pixels: the box's background near its bottom-left corner.
        const QImage image = box->grab().toImage();
        test::saveImageSnapshot(
            image, QStringLiteral("alert-%1").arg(QLatin1String(c.dark ? "dark" : "light")));
        const int lightness = image.pixelColor(3, image.height() - 3).lightness();
        if (c.dark)
            EXPECT_LT(lightness, 100);
        else
            EXPECT_GT(lightness, 160);
        QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    }
    WindowAppearance::setDefaultMode(AppearanceMode::system);
}

// The chain of a state operation: a question asked in the previous answer's handler shows
// over the window, not over the answered box, which goes and would take it along.
TEST(ModalAlertPresenter, AQuestionAskedFromAnAnswerOutlivesTheAnsweredBox)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ModalAlertPresenter presenter;
    AlertRequest second = keyDialog();
    second.messageText = QStringLiteral("次の質問");
    std::optional<AlertResponse> secondAnswer;
    presenter.ask(keyDialog(), nullptr, [&](const AlertResponse&) {
        presenter.ask(
            second, nullptr, [&](const AlertResponse& response) { secondAnswer = response; });
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    QPointer<QMessageBox> first = shownBox(QStringLiteral("Gemini APIキーを変更"));
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));

    QTest::mouseClick(button(*first, QStringLiteral("保存")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));

    QMessageBox* box = shownBox(QStringLiteral("次の質問"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &window);
    QTest::mouseClick(button(*box, QStringLiteral("キャンセル")), Qt::LeftButton);
    ASSERT_TRUE(secondAnswer.has_value());
    EXPECT_EQ(secondAnswer->button, 1);
}

TEST(ModalAlertPresenter, AnAnswerAfterItsContextIsGoneIsDropped)
{
    ModalAlertPresenter presenter;
    auto context = std::make_unique<QObject>();
    int answers = 0;

    presenter.ask(keyDialog(), context.get(), [&](const AlertResponse&) { ++answers; });
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox(QStringLiteral("Gemini APIキーを変更")); }));
    context.reset();
    QTest::mouseClick(
        button(*shownBox(QStringLiteral("Gemini APIキーを変更")), QStringLiteral("保存")),
        Qt::LeftButton);

    EXPECT_EQ(answers, 0);
}

} // namespace
