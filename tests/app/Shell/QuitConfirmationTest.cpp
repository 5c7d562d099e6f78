#include "Shell/QuitConfirmation.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/AppDelegate.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "Shell/UnsavedInput.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ModalAlertPresenter.h"

#include "fakes/FakeScreenshotFlow.h"
#include "support/AppStateRig.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"
#include "support/ShownMessageBox.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The delegate over a state of fakes, counting the quits it lets through.
class QuitWithUnsavedSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        delegate.createMainWindow(rig.makeQuiet());
        delegate.quitApplication = [this] { ++quits; };
        QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
            [this](const QString& text) { infos.append(text); });
        QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
            [this](const QString& text) { errors.append(text); });
    }

    AppState& state() { return rig.state(); }
    Settings& settings() { return state().settings(); }
    // A change the settings page has not saved: what "自動確定（秒）" shows, and a custom
    // prompt's text just confirmed with OK.
    void editWithoutSaving(qint64 seconds = 240)
    {
        DesktopSettingsDraft draft = settings().settingsDraft();
        draft.draft.maxSeconds = QString::number(seconds);
        settings().setSettingsDraft(draft);
        settings().setCustomPrompt(1, QStringLiteral("箇条書きにして%1").arg(seconds));
        ASSERT_TRUE(settings().settingsDraft().hasUnsavedChanges(state().config()));
    }
    // An address card whose field holds "www.example.org", refused and so not stored; its
    // line as the launcher page names it.
    QString refuseAnAddress()
    {
        Launcher& launcher = state().launcher();
        LauncherLayout layout = launcher.launcherLayout();
        LauncherCard& card = layout.cards[1];
        card.kind = LauncherCardKind::url;
        card.label = QStringLiteral("社内");
        card.params = LauncherCardParams();
        card.params->url = QStringLiteral("https://example.com");
        launcher.persistLauncherLayout(layout);
        const QString id = launcher.launcherLayout().cards[1].id;
        launcher.scheduleLauncherTextEdit(
            LauncherTextEdit::url(id, QStringLiteral("www.example.org")));
        EXPECT_FALSE(launcher.refusedLauncherAddresses().isEmpty());
        return LauncherEditorPresentation::unsavedAddress(
            QStringLiteral("社内"), QStringLiteral("www.example.org"));
    }
    QByteArray configBytes() const
    {
        QFile file(QDir(rig.dir.path()).filePath(QStringLiteral("config.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The alerts asked, by their informative text.
    QStringList asked() const
    {
        QStringList texts;
        for (const AlertRequest& request : rig.alerts->requests)
            texts.append(request.informativeText);
        return texts;
    }

    AppStateRig rig;
    AppDelegate delegate;
    int quits = 0;
    QStringList infos;
    QStringList errors;
};

TEST(QuitConfirmation, TheQuestionsWords)
{
    const AlertRequest question = QuitConfirmation::question();
    EXPECT_EQ(question.messageText, QStringLiteral("ボカペル"));
    EXPECT_EQ(question.informativeText,
        QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？"));
    EXPECT_EQ(question.buttons,
        (QStringList{QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
            QStringLiteral("キャンセル")}));
    EXPECT_EQ(question.style, AlertRequest::Style::warning);
}

// Refused launcher addresses, an editor's marks and typed input are named after the settings;
// without settings to save the question only asks whether to quit.
TEST(QuitConfirmation, TheQuestionNamesWhatQuittingWouldLose)
{
    const QStringList addresses{
        QStringLiteral("カード「社内」の URL「www.example.org」は保存されていません"),
        QStringLiteral("カード「検索」の URL「example」は保存されていません")};
    const QString editor = QuitConfirmation::editorLine();
    const QString correction = QuitConfirmation::inputLine(UnsavedInput::historyCorrection);
    const QString settings
        = QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？");
    const QString urlsLost = QStringLiteral("\n終了すると、保存されていない URL は失われます。");
    const QString lost = QStringLiteral("\n終了すると失われます。");
    const QString quit = QStringLiteral("終了しますか？");
    const QStringList twoButtons{QStringLiteral("終了"), QStringLiteral("キャンセル")};
    const QStringList threeButtons{QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
        QStringLiteral("キャンセル")};
    const struct {
        const char* name;
        bool unsavedSettings;
        QStringList addresses;
        QStringList inputs;
        QString text;
        QStringList buttons;
    } cases[] = {
        {"settings alone", true, {}, {}, settings, threeButtons},
        {"an address alone", false, addresses.mid(0, 1), {}, addresses[0] + urlsLost + quit,
            twoButtons},
        {"settings and two addresses", true, addresses, {},
            settings + QStringLiteral("\n\n") + addresses.join(u'\n') + urlsLost, threeButtons},
        {"an editor alone", false, {}, {editor}, editor + lost + quit, twoButtons},
        {"an editor and a correction", false, {}, {editor, correction},
            editor + u'\n' + correction + lost + quit, twoButtons},
        {"settings and a correction", true, {}, {correction},
            settings + QStringLiteral("\n\n") + correction + lost, threeButtons},
        {"an address and an editor", false, addresses.mid(0, 1), {editor},
            addresses[0] + urlsLost + QStringLiteral("\n\n") + editor + lost + quit, twoButtons},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AlertRequest question
            = QuitConfirmation::question(c.unsavedSettings, c.addresses, c.inputs);
        EXPECT_EQ(question.messageText, QStringLiteral("ボカペル"));
        EXPECT_EQ(question.informativeText, c.text);
        EXPECT_EQ(question.buttons, c.buttons);
    }
    // Each form has a line of its own.
    QSet<QString> lines{editor};
    for (const UnsavedInput form : allUnsavedInputs)
        lines.insert(QuitConfirmation::inputLine(form));
    EXPECT_EQ(lines.size(), std::size(allUnsavedInputs) + 1);
    EXPECT_FALSE(lines.contains(QString()));
}

// As the program shows it: three buttons, the first the default; Esc stays.
TEST(QuitConfirmation, TheShownQuestionStaysOnEscape)
{
    ModalAlertPresenter presenter;
    std::optional<AlertResponse> answer;
    presenter.ask(QuitConfirmation::question(), nullptr,
        [&](const AlertResponse& response) { answer = response; });
    QPointer<QMessageBox> box;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        box = test::shownMessageBox(QuitConfirmation::question().informativeText);
        return !box.isNull();
    }));
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("保存して終了"));
    EXPECT_FALSE(saveWidgetSnapshot(*box, QStringLiteral("quit-unsaved-settings")).isEmpty());

    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->button, -1);

    // The longest question: every line whole, for a person to look at.
    QStringList inputs{QuitConfirmation::editorLine()};
    for (const UnsavedInput form : allUnsavedInputs)
        inputs.append(QuitConfirmation::inputLine(form));
    const AlertRequest longest = QuitConfirmation::question(true,
        {QStringLiteral("カード「社内」の URL「www.example.org」は保存されていません")}, inputs);
    presenter.ask(longest, nullptr, {});
    QPointer<QMessageBox> all;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        all = test::shownMessageBox(longest.informativeText);
        return !all.isNull();
    }));
    EXPECT_FALSE(saveWidgetSnapshot(*all, QStringLiteral("quit-everything-unsaved")).isEmpty());
    QTest::keyClick(all, Qt::Key_Escape);
}

TEST_F(QuitWithUnsavedSettings, NothingUnsavedEndsAtOnce)
{
    delegate.quitAction();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
}

TEST_F(QuitWithUnsavedSettings, TheAnswerSavesDropsOrStays)
{
    const struct {
        const char* name;
        int button;
        bool quits;
        bool stored;
    } cases[] = {
        {"保存して終了", QuitConfirmation::saveAndQuit, true, true},
        {"保存せずに終了", QuitConfirmation::quitWithoutSaving, true, false},
        {"キャンセル", QuitConfirmation::stay, false, false},
        {"Esc or the close button", -1, false, false},
    };
    qint64 seconds = 240;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().loadSettingsDraft();
        quits = 0;
        rig.alerts->requests.clear();
        editWithoutSaving(++seconds);
        const DesktopSettingsDraft edited = settings().settingsDraft();
        const QByteArray before = configBytes();

        delegate.quitAction();
        ASSERT_EQ(rig.alerts->requests.size(), 1);
        EXPECT_EQ(rig.alerts->requests[0], QuitConfirmation::question());
        EXPECT_EQ(quits, 0) << "nothing ends before the answer";

        rig.alerts->responses = {AlertResponse{c.button}};
        ASSERT_TRUE(rig.alerts->answerNext());
        EXPECT_EQ(quits, c.quits ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(rig.store->loadConfig().maxSeconds, seconds);
            EXPECT_EQ(rig.store->loadConfig().customPrompts[1].prompt,
                QStringLiteral("箇条書きにして%1").arg(seconds));
        } else {
            EXPECT_EQ(configBytes(), before);
        }
        if (!c.quits)
            EXPECT_EQ(settings().settingsDraft(), edited) << "the edits stay";
        EXPECT_EQ(errors, QStringList());
    }
}

TEST_F(QuitWithUnsavedSettings, AFailedSaveKeepsTheProgramAndTheDraft)
{
    editWithoutSaving();
    const DesktopSettingsDraft edited = settings().settingsDraft();
    delegate.quitAction();
    rig.alerts->responses = {AlertResponse{QuitConfirmation::saveAndQuit}};
    {
        ImmutableDirectory frozen(rig.dir.path());
        if (!frozen.active())
            GTEST_SKIP() << "cannot make the data directory immutable here";
        ASSERT_TRUE(rig.alerts->answerNext());
    }

    EXPECT_EQ(quits, 0);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.value(0).contains(QStringLiteral("書き込む権限がありません")))
        << errors.value(0).toStdString();
    EXPECT_EQ(settings().settingsDraft(), edited);

    // Asked again, it can still save and end.
    delegate.quitAction();
    rig.alerts->responses = {AlertResponse{QuitConfirmation::saveAndQuit}};
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(rig.store->loadConfig().maxSeconds, 240);
}

TEST_F(QuitWithUnsavedSettings, ASaveWhileAKeyIsCapturedEndsTheCaptureFirst)
{
    editWithoutSaving();
    state().hotkeys().beginHotkeyCapture(HotkeyCaptureTarget::edit(), QStringLiteral("x"));
    ASSERT_TRUE(state().hotkeys().hotkeyCaptureTarget());
    delegate.quitAction();
    rig.alerts->responses = {AlertResponse{QuitConfirmation::saveAndQuit}};
    ASSERT_TRUE(rig.alerts->answerNext());

    EXPECT_FALSE(state().hotkeys().hotkeyCaptureTarget());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(rig.store->loadConfig().maxSeconds, 240);
}

TEST_F(QuitWithUnsavedSettings, OneQuestionAtATime)
{
    editWithoutSaving();
    delegate.quitAction();
    delegate.quitAction();
    state().shell().requestQuit();
    EXPECT_EQ(rig.alerts->requests.size(), 1);
    EXPECT_EQ(rig.alerts->openCount(), 1);
    rig.alerts->responses = {AlertResponse{QuitConfirmation::stay}};
    rig.alerts->answerAll();

    delegate.quitAction();
    EXPECT_EQ(rig.alerts->requests.size(), 2) << "asked again after the answer";
}

// An address the launcher refused lives only for the run: the quit names it, "終了" drops it,
// "キャンセル" and Esc keep it. With unsaved settings one question covers both.
TEST_F(QuitWithUnsavedSettings, ARefusedLauncherAddressIsNamedAndQuittingDropsIt)
{
    const QString line = refuseAnAddress();
    const struct {
        const char* name;
        bool unsavedSettings;
        int button;
        bool quits;
        bool stored;
    } cases[] = {
        {"キャンセル", false, 1, false, false},
        {"Esc", false, -1, false, false},
        {"終了", false, 0, true, false},
        {"with settings: キャンセル", true, QuitConfirmation::stay, false, false},
        {"with settings: 保存せずに終了", true, QuitConfirmation::quitWithoutSaving, true, false},
        {"with settings: 保存して終了", true, QuitConfirmation::saveAndQuit, true, true},
    };
    qint64 seconds = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().loadSettingsDraft();
        if (c.unsavedSettings)
            editWithoutSaving(++seconds);
        quits = 0;
        rig.alerts->requests.clear();

        delegate.quitAction();
        ASSERT_EQ(rig.alerts->requests.size(), 1);
        EXPECT_EQ(rig.alerts->requests[0], QuitConfirmation::question(c.unsavedSettings, {line}));
        EXPECT_EQ(quits, 0);
        rig.alerts->responses = {AlertResponse{c.button}};
        ASSERT_TRUE(rig.alerts->answerNext());

        EXPECT_EQ(quits, c.quits ? 1 : 0);
        EXPECT_EQ(rig.store->loadConfig().maxSeconds == seconds, c.stored);
        EXPECT_EQ(state().launcher().refusedLauncherAddresses().size(), 1) << "nothing saves it";
    }
}

// Marks in an open editor that were never copied or saved, and typed input a form holds,
// are named; "キャンセル" and Esc keep them and the program, the quitting answer drops them.
TEST_F(QuitWithUnsavedSettings, AnEditorsMarksAndTypedInputAreNamedAndKeptOnCancel)
{
    const struct {
        const char* name;
        bool marks;
        QList<UnsavedInput> forms;
        bool unsavedSettings;
        int button;
        bool quits;
    } cases[] = {
        {"marks, キャンセル", true, {}, false, 1, false},
        {"marks, Esc", true, {}, false, -1, false},
        {"marks, 終了", true, {}, false, 0, true},
        {"a correction and a dictionary entry, 終了", false,
            {UnsavedInput::historyCorrection, UnsavedInput::dictionaryEntry}, false, 0, true},
        {"every form, キャンセル", true, {std::begin(allUnsavedInputs), std::end(allUnsavedInputs)},
            false, 1, false},
        {"marks with settings, 保存せずに終了", true, {}, true, QuitConfirmation::quitWithoutSaving,
            true},
        {"marks with settings, キャンセル", true, {}, true, QuitConfirmation::stay, false},
    };
    qint64 seconds = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().loadSettingsDraft();
        if (c.unsavedSettings)
            editWithoutSaving(++seconds);
        rig.screenshotEditor->unexportedMarks = c.marks;
        QStringList lines;
        if (c.marks)
            lines.append(QuitConfirmation::editorLine());
        for (const UnsavedInput form : c.forms) {
            state().shell().setHoldsUnsavedInput(form, true);
            lines.append(QuitConfirmation::inputLine(form));
        }
        quits = 0;
        rig.alerts->requests.clear();

        delegate.quitAction();
        ASSERT_EQ(rig.alerts->requests.size(), 1);
        EXPECT_EQ(
            rig.alerts->requests[0], QuitConfirmation::question(c.unsavedSettings, {}, lines));
        EXPECT_EQ(quits, 0) << "nothing ends before the answer";
        rig.alerts->responses = {AlertResponse{c.button}};
        ASSERT_TRUE(rig.alerts->answerNext());
        EXPECT_EQ(quits, c.quits ? 1 : 0);
        EXPECT_EQ(state().shell().unsavedInputs(), c.forms) << "the forms still hold them";

        for (const UnsavedInput form : allUnsavedInputs)
            state().shell().setHoldsUnsavedInput(form, false);
    }
    // Once stored or undone, nothing is left to name.
    rig.screenshotEditor->unexportedMarks = false;
    settings().loadSettingsDraft();
    quits = 0;
    rig.alerts->requests.clear();
    delegate.quitAction();
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
    EXPECT_EQ(quits, 1);
}

// Launcher text typed in the last half second is stored on the way out, as it would have been
// a moment later; an address it refuses is then named.
TEST_F(QuitWithUnsavedSettings, LauncherTextStillWaitingIsStoredBeforeTheQuestion)
{
    Launcher& launcher = state().launcher();
    const QString id = launcher.launcherLayout().cards[0].id;
    ASSERT_FALSE(launcher.scheduleLauncherTextEdit(
        LauncherTextEdit::label(id, QStringLiteral("新しい名前"))));

    delegate.quitAction();
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(launcher.launcherLayout().cards[0].label, QStringLiteral("新しい名前"));
    launcher.loadLauncherLayout();
    EXPECT_EQ(launcher.launcherLayout().cards[0].label, QStringLiteral("新しい名前"))
        << "stored, not only shown";
}

// The sidebar's button reaches the delegate through the shell.
TEST_F(QuitWithUnsavedSettings, TheShellsRequestIsTheSameQuit)
{
    state().shell().requestQuit();
    EXPECT_EQ(quits, 1);

    editWithoutSaving();
    state().shell().requestQuit();
    EXPECT_EQ(asked(), QStringList{QuitConfirmation::question().informativeText});
    EXPECT_EQ(quits, 1);
}

} // namespace
