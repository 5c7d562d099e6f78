#include "Views/Settings/SettingsPage.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/HotkeySpec.h"
#include "Hotkeys/Hotkeys.h"
#include "Hotkeys/TypingKeyRule.h"
#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyCheck.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/Permissions.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/Settings/Cards/HotkeySettingsCard.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SettingField.h"
#include "Views/Settings/Rows/SettingToggle.h"
#include "Views/Settings/SettingsSaveControls.h"
#include "Views/Theme/AppearancePicker.h"
#include "Views/Theme/ThemePage.h"
#include "Views/Theme/ThemePanelCard.h"

#include "support/AppStateRig.h"
#include "support/MenuTitles.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <X11/keysym.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 5000;
using Target = HotkeyCaptureTarget;

// The settings page shown in an active main window over a rig's state.
class SettingsPageInWindow : public ::testing::Test {
protected:
    void show()
    {
        state().shell().selectPage(MainPage::settings);
        window = std::make_unique<MainWindow>(state());
        window->resize(MainWindow::minimumWidth, 640);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page = qobject_cast<SettingsPage*>(window->page());
        ASSERT_NE(page, nullptr);
    }
    AppState& state() { return rig.state(); }
    void edit(const std::function<void(DesktopSettingsDraft&)>& change)
    {
        DesktopSettingsDraft draft = state().settings().settingsDraft();
        change(draft);
        state().settings().setSettingsDraft(draft);
    }
    int shownNotices() const
    {
        int shown = 0;
        for (SettingsSaveControls* controls : page->saveControls())
            shown += controls->notice()->isVisibleTo(page) ? 1 : 0;
        return shown;
    }
    int enabledSaveButtons() const
    {
        int enabled = 0;
        for (SettingsSaveControls* controls : page->saveControls())
            enabled += controls->saveButton()->isEnabled() ? 1 : 0;
        return enabled;
    }
    template <typename W> W* child(const char* name) const
    {
        return page->findChild<W*>(QLatin1String(name));
    }

    AppStateRig rig;
    std::unique_ptr<MainWindow> window;
    SettingsPage* page = nullptr;
};

TEST_F(SettingsPageInWindow, EveryCopyOfTheSaveControlsFollowsTheDraftAndTheCapture)
{
    rig.makeQuiet();
    show();
    ASSERT_EQ(page->saveControls().size(), 6);
    EXPECT_EQ(shownNotices(), 0);

    edit([](DesktopSettingsDraft& d) { d.setShowsBillingGuidance(false); });
    EXPECT_EQ(shownNotices(), 6);
    edit([](DesktopSettingsDraft& d) { d.setShowsBillingGuidance(true); });
    EXPECT_EQ(shownNotices(), 0);

    EXPECT_EQ(enabledSaveButtons(), 6);
    state().hotkeys().beginHotkeyCapture(Target::edit(), state().config().editHotkey);
    EXPECT_EQ(enabledSaveButtons(), 0);
    state().hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    EXPECT_EQ(enabledSaveButtons(), 6);
}

TEST_F(SettingsPageInWindow, ThePressedSaveButtonStoresTheDraft)
{
    rig.makeQuiet();
    QStringList infos;
    QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
        [&infos](const QString& text) { infos.append(text); });
    show();
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("240"); });

    QTest::mouseClick(page->saveControls().last()->saveButton(), Qt::LeftButton);

    EXPECT_EQ(state().config().maxSeconds, 240);
    EXPECT_EQ(infos.size(), 1);
    EXPECT_EQ(shownNotices(), 0);
}

// A typed text the save cannot take keeps the stored value, and the page shows that value.
TEST_F(SettingsPageInWindow, AfterTheSaveTheFieldsShowWhatWasStored)
{
    rig.makeQuiet(AppStateRig::configWith([](AppConfig& c) { c.maxSeconds = 60; }));
    QStringList infos;
    QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
        [&infos](const QString& text) { infos.append(text); });
    show();
    auto* seconds = child<SettingField>("maxSecondsField");
    ASSERT_NE(seconds, nullptr);
    seconds->field()->selectAll();
    QTest::keyClicks(seconds->field(), QStringLiteral("abc"));
    EXPECT_EQ(shownNotices(), 6);

    QTest::mouseClick(page->saveControls().first()->saveButton(), Qt::LeftButton);

    EXPECT_EQ(infos.size(), 1);
    EXPECT_EQ(state().config().maxSeconds, 60);
    EXPECT_EQ(seconds->field()->text(), QStringLiteral("60"));
    EXPECT_EQ(shownNotices(), 0);
}

TEST_F(SettingsPageInWindow, APendingFieldIsScrolledToAndCaptured)
{
    rig.makeQuiet();
    state().hotkeys().setPendingHotkeyCaptureTarget(Target::launcher());
    show();

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return state().hotkeys().hotkeyCaptureTarget() == Target::launcher(); }, waitMs));
    EXPECT_EQ(state().hotkeys().pendingHotkeyCaptureTarget(), std::nullopt);
    // The capture started from the draft's text: cancelling gives that text back.
    state().hotkeys().handleHotkeyCaptureEvent(HotkeyCaptureTapEvent::keyDown({53, 0})); // Escape
    EXPECT_EQ(state().hotkeys().hotkeyCaptureResult(),
        HotkeyCaptureResult::canceled(Target::launcher(), state().config().launcherHotkey));

    // The row's card sits in the middle of the visible area (as far as the page scrolls).
    QScrollArea* area = nullptr;
    for (QWidget* up = page->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(area, nullptr);
    QWidget* row = page->rowFor(Target::launcher());
    const int middle = row->mapTo(area->viewport(), QPoint(0, row->height() / 2)).y();
    if (area->verticalScrollBar()->value() > 0
        && area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum())
        EXPECT_NEAR(middle, area->viewport()->height() / 2, 1);
}

TEST_F(SettingsPageInWindow, ChangeCapturesItsRowsFieldAndTheKeyShowsInTheRow)
{
    rig.makeQuiet();
    show();
    edit([](DesktopSettingsDraft& d) {
        d.draft.customPrompts[1].hotkey = QStringLiteral("ctrl+2");
    });
    HotkeyRowControls* row = nullptr;
    for (HotkeyRowControls* editor : page->hotkeySettingsCard()->editors())
        row = editor->target() == Target::custom(1) ? editor : row;
    ASSERT_NE(row, nullptr);

    QTest::mouseClick(row->changeButton(), Qt::LeftButton);
    EXPECT_EQ(state().hotkeys().hotkeyCaptureTarget(), Target::custom(1));
    EXPECT_EQ(row->changeButton()->text(), QStringLiteral("中止"));
    EXPECT_EQ(enabledSaveButtons(), 0);

    state().hotkeys().handleHotkeyCaptureEvent(HotkeyCaptureTapEvent::keyDown({2, 0x300}));
    EXPECT_EQ(state().hotkeys().hotkeyCaptureTarget(), std::nullopt);
    EXPECT_EQ(state().settings().settingsDraft().draft.customPrompts[1].hotkey,
        QStringLiteral("shift+cmd+d"));
    EXPECT_EQ(row->keyText()->text(), HotkeyDisplayText::of(QStringLiteral("shift+cmd+d")));
    EXPECT_EQ(row->feedback()->text(), QStringLiteral("✓ 使えます"));
    EXPECT_EQ(row->changeButton()->text(), QStringLiteral("変更…"));

    // The page scrolls to a field's own row.
    EXPECT_NE(page->rowFor(Target::custom(1)), nullptr);
    EXPECT_TRUE(page->rowFor(Target::custom(1))->isAncestorOf(row));
}

// Capturing the edit key for dictation: both rows say which row holds the key, compared with
// the draft's unsaved keys, and the save's refusal names them too.
TEST_F(SettingsPageInWindow, AKeyAnotherRowHoldsIsFlaggedAtCaptureNamingThatRow)
{
    rig.makeQuiet();
    QStringList errors;
    QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
        [&errors](const QString& text) { errors.append(text); });
    show();
    HotkeyRowControls* dictation = nullptr;
    HotkeyRowControls* editRow = nullptr;
    HotkeyRowControls* launcher = nullptr;
    for (HotkeyRowControls* editor : page->hotkeySettingsCard()->editors()) {
        dictation = editor->target() == Target::dictate() ? editor : dictation;
        editRow = editor->target() == Target::edit() ? editor : editRow;
        launcher = editor->target() == Target::launcher() ? editor : launcher;
    }
    ASSERT_TRUE(dictation && editRow && launcher);
    const QString heldByEdit
        = QStringLiteral("⚠ 『編集キー』と同じキーです。別のキーにしてください");
    const QString heldByDictation
        = QStringLiteral("⚠ 『音声入力キー』と同じキーです。別のキーにしてください");

    QTest::mouseClick(dictation->changeButton(), Qt::LeftButton);
    // Alt+Shift+Space, the edit key.
    state().hotkeys().handleHotkeyCaptureEvent(HotkeyCaptureTapEvent::keyDown({49, 0xA00}));
    ASSERT_EQ(state().settings().settingsDraft().draft.hotkey, QStringLiteral("shift+opt+space"));
    EXPECT_EQ(dictation->feedback()->text(), heldByEdit);
    EXPECT_TRUE(dictation->feedback()->isVisibleTo(page));
    EXPECT_EQ(dictation->feedback()->drawnColor(), Color::mumoHotkeyAvailabilityError.cgColor());
    EXPECT_EQ(editRow->feedback()->text(), heldByDictation);

    QTest::mouseClick(page->saveControls().first()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(errors,
        QStringList{QStringLiteral("同じキーが複数の項目に割り当てられています：『音声入力キー』と"
                                   "『編集キー』（Alt+Shift+Space）")});
    EXPECT_EQ(state().config().hotkey, QStringLiteral("shift+cmd+space"));

    // The edit key moves away in the draft: neither row is flagged any more.
    edit([](DesktopSettingsDraft& d) { d.draft.editHotkey = QStringLiteral("ctrl+e"); });
    EXPECT_FALSE(dictation->feedback()->text().contains(QStringLiteral("同じキー")));
    EXPECT_FALSE(editRow->feedback()->isVisibleTo(page));

    // A key only the unsaved draft gives another row counts as held: the saved configuration
    // still has the edit key elsewhere.
    QTest::mouseClick(launcher->changeButton(), Qt::LeftButton);
    state().hotkeys().handleHotkeyCaptureEvent(HotkeyCaptureTapEvent::keyDown({14, 0x1000}));
    ASSERT_EQ(state().settings().settingsDraft().draft.launcherHotkey, QStringLiteral("ctrl+e"));
    EXPECT_EQ(launcher->feedback()->text(), heldByEdit);
    EXPECT_EQ(editRow->feedback()->text(),
        QStringLiteral("⚠ 『ランチャーを開く』と同じキーです。別のキーにしてください"));
}

TEST_F(SettingsPageInWindow, LeavingThePageEndsTheCaptureAndKeepsTheDraft)
{
    rig.makeQuiet();
    show();
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("99"); });
    state().hotkeys().beginHotkeyCapture(Target::edit(), state().config().editHotkey);

    state().shell().selectPage(MainPage::history);

    EXPECT_EQ(state().hotkeys().hotkeyCaptureTarget(), std::nullopt);
    EXPECT_EQ(state().settings().settingsDraft().draft.maxSeconds, QStringLiteral("99"));
}

// A theme and an appearance chosen on the theme page are stored at once; what the user typed
// and ticked on the settings page stays unsaved beside them, and the save stores all of it.
TEST_F(SettingsPageInWindow, ATypedValueOutlivesAThemeAndAnAppearanceChosenMeanwhile)
{
    rig.makeQuiet();
    show();
    auto* seconds = child<SettingField>("maxSecondsField");
    auto* mute = child<SettingToggle>("muteToggle");
    ASSERT_NE(seconds, nullptr);
    ASSERT_NE(mute, nullptr);
    seconds->field()->selectAll();
    QTest::keyClicks(seconds->field(), QStringLiteral("150"));
    ASSERT_TRUE(mute->toggle()->isChecked());
    mute->toggle()->click();
    ASSERT_EQ(shownNotices(), 6);

    state().shell().selectPage(MainPage::theme);
    auto* themes = qobject_cast<ThemePage*>(window->page());
    ASSERT_NE(themes, nullptr);
    ThemePanelCard* pomuri = nullptr;
    for (ThemePanelCard* card : themes->cards())
        pomuri = card->theme().id == u"pomuri" ? card : pomuri;
    ASSERT_NE(pomuri, nullptr);
    QTest::mouseClick(pomuri, Qt::LeftButton);
    AppearancePicker& picker = *themes->appearancePicker();
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(2).center());
    ASSERT_EQ(rig.store->loadConfig().theme, QStringLiteral("pomuri"));
    ASSERT_EQ(rig.store->loadConfig().appearance, QStringLiteral("dark"));

    state().shell().selectPage(MainPage::settings);
    page = qobject_cast<SettingsPage*>(window->page());
    ASSERT_NE(page, nullptr);
    seconds = child<SettingField>("maxSecondsField");
    mute = child<SettingToggle>("muteToggle");
    EXPECT_EQ(seconds->field()->text(), QStringLiteral("150"));
    EXPECT_FALSE(mute->toggle()->isChecked());
    EXPECT_EQ(shownNotices(), 6);
    EXPECT_EQ(rig.store->loadConfig().maxSeconds, 180);

    QTest::mouseClick(page->saveControls().first()->saveButton(), Qt::LeftButton);

    const AppConfig stored = rig.store->loadConfig();
    EXPECT_EQ(stored.maxSeconds, 150);
    EXPECT_FALSE(stored.muteWhileRecording);
    EXPECT_EQ(stored.theme, QStringLiteral("pomuri"));
    EXPECT_EQ(stored.appearance, QStringLiteral("dark"));
    EXPECT_EQ(shownNotices(), 0);
}

// A key event as X11 delivers it: Qt's key and the keysym the capture reads.
QKeyEvent keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 keysym,
    const QString& text = {})
{
    return QKeyEvent(type, key, modifiers, 0, keysym, 0, text);
}

TEST_F(SettingsPageInWindow, WithoutTheGrabTheKeyGoesToTheCaptureAndNoControlSeesIt)
{
    rig.platform.hotkeys.keyboardRefused = true;
    rig.makeQuiet();
    show();
    auto* field = new QLineEdit(page);
    field->show();
    field->setFocus();
    int shortcutFired = 0;
    auto* shortcut = new QAction(window.get());
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    window->addAction(shortcut);
    QObject::connect(shortcut, &QAction::triggered, [&] { ++shortcutFired; });

    state().hotkeys().beginHotkeyCapture(Target::edit(), state().config().editHotkey);
    ASSERT_FALSE(state().hotkeys().isCaptureTapActive());

    // The menu shortcut is not fired while the capture takes the key.
    QTest::keyClick(field, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(shortcutFired, 0);
    EXPECT_EQ(field->text(), QString());

    // A modifier alone passes; the chord is captured and never typed.
    QKeyEvent shift = keyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, XK_Shift_L);
    QApplication::sendEvent(field, &shift);
    EXPECT_EQ(state().hotkeys().hotkeyCaptureTarget(), Target::edit());
    QKeyEvent chord = keyEvent(QEvent::KeyPress, Qt::Key_D, Qt::ShiftModifier | Qt::MetaModifier,
        XK_d, QStringLiteral("D"));
    QApplication::sendEvent(field, &chord);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(state().settings().settingsDraft().draft.editHotkey, QStringLiteral("shift+cmd+d"));
    EXPECT_EQ(shownNotices(), 6);

    // Without a capture keys reach the controls again.
    QKeyEvent typed
        = keyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, XK_a, QStringLiteral("a"));
    QApplication::sendEvent(field, &typed);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(SettingsPageInWindow, KeyCardWarnsOnlyWithoutAnyKeyAndTestsOnlyAStoredOne)
{
    const struct {
        const char* name;
        bool gemini;
        bool openAI;
    } cases[] = {{"no key", false, false}, {"only OpenAI", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        rig.destroy();
        rig.geminiKey = c.gemini ? std::optional(QStringLiteral("AIza-test-key")) : std::nullopt;
        rig.openAIKey = c.openAI ? std::optional(QStringLiteral("sk-test-key")) : std::nullopt;
        rig.makeQuiet();
        show();
        const QColor warning = Color::mumoWarningText.color(*page);
        const QColor sub = Color::mumoSub.color(*page);
        auto* gemini = child<MumoText>("geminiKeyStatus");
        auto* openAI = child<MumoText>("openAIKeyStatus");
        EXPECT_EQ(
            gemini->text(), c.gemini ? state().keys().apiKeyPrefix() : QStringLiteral("未設定"));
        EXPECT_EQ(
            openAI->text(), c.openAI ? state().keys().openAIKeyPrefix() : QStringLiteral("未設定"));
        const QColor expected = c.gemini || c.openAI ? sub : warning;
        EXPECT_EQ(gemini->drawnColor(), expected);
        EXPECT_EQ(openAI->drawnColor(), expected);
        EXPECT_EQ(child<QPushButton>("geminiTestKeyButton")->isEnabled(), c.gemini);
        EXPECT_EQ(child<QPushButton>("openAITestKeyButton")->isEnabled(), c.openAI);
        EXPECT_TRUE(child<QPushButton>("geminiChangeKeyButton")->isEnabled());
    }
}

TEST_F(SettingsPageInWindow, KeyTestResultsShowInTheirColourAndClearOnTheNextVisit)
{
    rig.openAIKey = QStringLiteral("sk-test-key");
    rig.makeQuiet();
    rig.keyTester->setOutcome(QStringLiteral("sk-test-key"), APIKeyTestOutcome::ok);
    rig.keyTester->open();
    show();
    auto* openAIResult = child<MumoText>("openAIKeyTestResult");
    auto* geminiResult = child<MumoText>("geminiKeyTestResult");
    auto* balance = child<MumoText>("openAIBalanceNote");
    EXPECT_FALSE(openAIResult->isVisibleTo(page));

    state().keys().testAPIKey(ModelProvider::openai);
    EXPECT_EQ(child<QPushButton>("openAITestKeyButton")->text(), QStringLiteral("確認中…"));
    EXPECT_FALSE(child<QPushButton>("openAITestKeyButton")->isEnabled());
    state().keys().testAPIKey(ModelProvider::gemini);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return state().keys().openAIKeyTestResult() && state().keys().geminiKeyTestResult();
        },
        waitMs));
    EXPECT_TRUE(openAIResult->isVisibleTo(page));
    EXPECT_TRUE(openAIResult->text().startsWith(QStringLiteral("保存したキー: ")));
    EXPECT_EQ(openAIResult->drawnColor(), Color::mumoAccentText.color(*page));
    EXPECT_TRUE(balance->isVisibleTo(page));
    EXPECT_EQ(geminiResult->text(),
        QStringLiteral("保存したキー: ")
            + APIKeyCheck::message(ModelProvider::gemini, *state().keys().geminiKeyTestResult()));
    EXPECT_EQ(geminiResult->drawnColor(), Color::mumoWarningText.color(*page));

    state().shell().selectPage(MainPage::history);
    state().shell().selectPage(MainPage::settings);
    page = qobject_cast<SettingsPage*>(window->page());
    EXPECT_EQ(state().keys().openAIKeyTestResult(), std::nullopt);
    EXPECT_FALSE(child<MumoText>("openAIKeyTestResult")->isVisibleTo(page));
    EXPECT_TRUE(rig.waitForJobs());
}

TEST_F(SettingsPageInWindow, TheAccessibilityWarningShowsOnlyWhileKeystrokesAreRefused)
{
    rig.platform.keys.available = false;
    rig.makeQuiet();
    show();
    EXPECT_EQ(child<MumoText>("accessibilityPermissionStatus")->text(),
        QStringLiteral("⚠️ 未許可"));
    EXPECT_TRUE(child<MumoText>("accessibilityWarning")->isVisibleTo(page));
    // This desktop's words: keys as the hotkey display names them, XTEST instead of a permission.
    EXPECT_EQ(child<MumoText>("screenCaptureNote")->text(),
        QStringLiteral("スクリーンショット（Alt+Super+4）に必要です"));
    EXPECT_TRUE(child<MumoText>("accessibilityWarning")->text().contains(QStringLiteral("XTEST")));

    rig.platform.keys.available = true;
    state().permissions().refreshAccessibilityPermissionStatus();
    EXPECT_EQ(
        child<MumoText>("accessibilityPermissionStatus")->text(), QStringLiteral("✅ 許可済み"));
    EXPECT_FALSE(child<MumoText>("accessibilityWarning")->isVisibleTo(page));
    EXPECT_EQ(child<MumoText>("microphonePermissionStatus")->text(), QStringLiteral("✅ 許可済み"));
}

// Each row offers the desktop's settings page for it where the desktop has one; otherwise it
// says where to look. No desktop has a page for synthetic keys or screen reading on X11.
TEST_F(SettingsPageInWindow, ThePermissionRowsOpenTheDesktopsPagesOrSayWhereToLook)
{
    struct Case {
        const char* name;
        QList<DesktopSettingsPanel> available;
        bool microphoneButton;
    };
    const Case cases[] = {
        {"a desktop with a sound page",
            {DesktopSettingsPanel::soundInput, DesktopSettingsPanel::keyboard,
                DesktopSettingsPanel::keyboardShortcuts},
            true},
        {"a desktop without a settings program", {}, false},
    };
    rig.makeQuiet();
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.settingsPanels->available = c.available;
        rig.settingsPanels->opened.clear();
        // The page is built anew each time it is chosen.
        state().shell().selectPage(MainPage::home);
        state().shell().selectPage(MainPage::settings);
        page = qobject_cast<SettingsPage*>(window->page());
        ASSERT_NE(page, nullptr);
        EXPECT_CALL(*rig.workspace, open(::testing::_)).Times(0);
        EXPECT_EQ(
            child<QPushButton>("microphoneSettingsButton")->isVisibleTo(page), c.microphoneButton);
        EXPECT_EQ(
            child<MumoText>("microphoneSettingsNote")->isVisibleTo(page), !c.microphoneButton);
        EXPECT_EQ(child<MumoText>("microphoneSettingsNote")->text(),
            QStringLiteral("デスクトップの設定の「サウンド」で入力を選べます"));
        for (const char* row : {"accessibility", "screenCapture"}) {
            SCOPED_TRACE(row);
            const QByteArray name(row);
            EXPECT_FALSE(
                child<QPushButton>((name + "SettingsButton").constData())->isVisibleTo(page));
            auto* note = child<MumoText>((name + "SettingsNote").constData());
            EXPECT_TRUE(note->isVisibleTo(page));
            EXPECT_EQ(note->text(), QStringLiteral("X11 のセッションでは設定は要りません"));
        }
        if (c.microphoneButton) {
            QTest::mouseClick(child<QPushButton>("microphoneSettingsButton"), Qt::LeftButton);
            EXPECT_EQ(rig.settingsPanels->opened,
                QList<DesktopSettingsPanel>{DesktopSettingsPanel::soundInput});
        }
        ::testing::Mock::VerifyAndClearExpectations(rig.workspace.get());
    }
}

// Each model menu is as wide as its longest title, so at the actual text size in the
// smallest main window every title shows whole (a fixed 250 pixels cut them).
TEST_F(SettingsPageInWindow, EveryModelMenuShowsItsLongestTitleWhole)
{
    rig.openAIKey = QStringLiteral("sk-test-key");
    rig.makeQuiet();
    show();
    QWidget* card = page->findChild<QWidget*>(QStringLiteral("hotkeySettingsCard"));
    ASSERT_NE(card, nullptr);
    const QList<ModelUsePicker*> pickers = page->findChildren<ModelUsePicker*>();
    EXPECT_FALSE(pickers.isEmpty());
    for (ModelUsePicker* picker : pickers) {
        QComboBox* menu = picker->menu();
        SCOPED_TRACE(menu->itemText(0).toStdString());
        EXPECT_TRUE(showsEveryTitleWhole(*menu));
        EXPECT_TRUE(card->rect().contains(QRect(menu->mapTo(card, QPoint(0, 0)), menu->size())));
    }
}

void expectNoTextCut(QWidget& shown)
{
    for (MumoText* text : shown.findChildren<MumoText*>()) {
        if (text->isVisibleTo(&shown) && !text->text().isEmpty()) {
            for (const QString& line : text->drawnLines())
                EXPECT_FALSE(line.endsWith(u'…')) << text->text().toStdString();
        }
    }
}

TEST(SettingsPage, LooksRightInBothAppearances)
{
    AppStateRig rig;
    rig.openAIKey = QStringLiteral("sk-test-key");
    AppState& state = rig.makeQuiet();
    DesktopSettingsDraft draft = state.settings().settingsDraft();
    draft.draft.maxSeconds = QStringLiteral("60");
    state.settings().setSettingsDraft(draft);
    showPageInBothAppearances(
        state, MainPage::settings, QStringLiteral("settings-page"), [](QWidget& shown) {
            EXPECT_NE(qobject_cast<SettingsPage*>(&shown), nullptr);
            expectNoTextCut(shown);
        });
}

// Waits until every shown text that wraps has the height its width asks for.
bool laidOut(QWidget& shown)
{
    return QTest::qWaitFor([&shown] {
        for (MumoText* text : shown.findChildren<MumoText*>()) {
            if (text->isVisibleTo(&shown) && text->hasHeightForWidth()
                && text->height() < text->heightForWidth(text->width()))
                return false;
        }
        return true;
    });
}

// Scrolls `page` so that `row` stands near the top of what shows.
void scrollTo(QWidget& page, QWidget& row)
{
    QScrollArea* area = nullptr;
    for (QWidget* up = page.parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(row.mapTo(area->widget(), QPoint(0, 0)).y() - 40);
}

HotkeyRowControls* editorOf(SettingsPage& page, HotkeyCaptureTarget target)
{
    for (HotkeyRowControls* editor : page.hotkeySettingsCard()->editors()) {
        if (editor->target() == target)
            return editor;
    }
    return nullptr;
}

// A key kept from before keys that type were refused, and a refusal during a capture.
TEST(SettingsPage, ARefusedKeyAndAStoredKeyThatTypesShowOnTheirRows)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet(
        AppStateRig::configWith([](AppConfig& c) { c.hotkey = QStringLiteral("a"); }));
    showPageInBothAppearances(state, MainPage::settings,
        QStringLiteral("settings-page-typing-keys"), [&state](QWidget& shown) {
            auto* page = qobject_cast<SettingsPage*>(&shown);
            ASSERT_NE(page, nullptr);
            HotkeyRowControls* dictation = editorOf(*page, HotkeyCaptureTarget::dictate());
            HotkeyRowControls* edit = editorOf(*page, HotkeyCaptureTarget::edit());
            ASSERT_TRUE(dictation && edit);
            state.hotkeys().beginHotkeyCapture(
                HotkeyCaptureTarget::edit(), state.config().editHotkey);
            state.hotkeys().handleHotkeyCapture({0, HotkeySpec::shiftKey});
            ASSERT_TRUE(laidOut(shown));
            scrollTo(shown, *dictation);
            EXPECT_EQ(
                dictation->feedback()->text(), TypingKeyRule::storedWarning(QStringLiteral("a")));
            EXPECT_EQ(
                edit->feedback()->text(), TypingKeyRule::refusedText(QStringLiteral("shift+a")));
            EXPECT_TRUE(dictation->feedback()->isVisibleTo(&shown));
            EXPECT_TRUE(edit->feedback()->isVisibleTo(&shown));
            expectNoTextCut(shown);
        });
}

// The prompt in the key box is read whole at the actual size and at twice the text size.
TEST(SettingsPage, TheCapturePromptShowsWholeAtOneAndTwoTimesTheTextSize)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    state.shell().selectPage(MainPage::settings);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        state.shell().applyZoom(zoom, false);
        ZoomRoot root(state, [&state](QWidget* parent) { return new MainWindow(state, parent); });
        root.resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
        root.show();
        root.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
        auto* window = static_cast<MainWindow*>(root.content());
        auto* page = qobject_cast<SettingsPage*>(window->page());
        ASSERT_NE(page, nullptr);
        HotkeyRowControls* dictation = editorOf(*page, HotkeyCaptureTarget::dictate());
        ASSERT_NE(dictation, nullptr);

        state.hotkeys().beginHotkeyCapture(HotkeyCaptureTarget::dictate(), state.config().hotkey);
        MumoText* prompt = dictation->keyText();
        ASSERT_EQ(prompt->text(), QStringLiteral("キーを押してください…（Esc で中止）"));
        // Laid out again for the wider box, the buttons beside it.
        QWidget* box = prompt->parentWidget();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return prompt->width() >= prompt->sizeHint().width()
                && prompt->height() >= prompt->sizeHint().height()
                && dictation->changeButton()->x() > box->geometry().right();
        }));
        window->pageScroller()->ensureWidgetVisible(prompt, 40, 120);
        EXPECT_EQ(prompt->drawnLines(), QStringList{prompt->text()});
        EXPECT_EQ(prompt->drawnFont().pointSizeF(), prompt->font().pointSizeF());
        // Whole inside the box, and the box whole in view.
        const QRect inBox(prompt->mapTo(box, QPoint(0, 0)), prompt->size());
        EXPECT_TRUE(box->rect().contains(inBox));
        const QRect shown(
            prompt->mapTo(window->pageScroller()->viewport(), QPoint(0, 0)), prompt->size());
        EXPECT_TRUE(window->pageScroller()->viewport()->rect().contains(shown));
        saveWidgetSnapshot(root,
            QStringLiteral("settings-capture-prompt-zoom-%1").arg(int(std::lround(zoom * 100))));
        state.hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    }
}

// The foot of the page: the system card with the accessibility warning, on a desktop
// without a settings program and on one with a sound page.
TEST(SettingsPage, TheSystemCardLooksRightInBothAppearances)
{
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found ? "sound page found" : "no settings program");
        AppStateRig rig;
        rig.platform.keys.available = false;
        if (found)
            rig.settingsPanels->available = {DesktopSettingsPanel::soundInput};
        AppState& state = rig.makeQuiet();
        const QString name = found ? QStringLiteral("settings-page-system-found")
                                   : QStringLiteral("settings-page-system");
        showPageInBothAppearances(state, MainPage::settings, name, [](QWidget& shown) {
            QScrollArea* area = nullptr;
            for (QWidget* up = shown.parentWidget(); up && !area; up = up->parentWidget())
                area = qobject_cast<QScrollArea*>(up);
            ASSERT_NE(area, nullptr);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            auto* warning = shown.findChild<MumoText*>(QStringLiteral("accessibilityWarning"));
            ASSERT_NE(warning, nullptr);
            EXPECT_TRUE(warning->isVisibleTo(&shown));
            expectNoTextCut(shown);
        });
    }
}

// At the largest text zoom, in the smallest main window, the page wraps within the area it
// scrolls in: nothing lies past its right edge and no text is cut short.
TEST(SettingsPage, WrapsWithinTheWindowAtTheLargestZoom)
{
    AppStateRig rig;
    rig.openAIKey = QStringLiteral("sk-test-key");
    rig.platform.keys.available = false;
    AppState& state = rig.makeQuiet();
    state.shell().applyZoom(ZoomPolicy::steps.back(), false);
    state.shell().selectPage(MainPage::settings);
    for (const auto& [mode, suffix] :
        {std::pair{AppearanceMode::light, "light"}, std::pair{AppearanceMode::dark, "dark"}}) {
        SCOPED_TRACE(suffix);
        ZoomRoot root(state, [&state](QWidget* parent) { return new MainWindow(state, parent); });
        WindowAppearance::apply(root, mode);
        root.resize(MainWindow::minimumWidth, 640);
        root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
        auto& window = *static_cast<MainWindow*>(root.content());
        QScrollArea* scroller = window.pageScroller();
        QWidget* shown = window.page();
        ASSERT_NE(qobject_cast<SettingsPage*>(shown), nullptr);
        // What lies past the right edge of the area the page scrolls in.
        const auto pastTheEdge = [scroller, shown] {
            QStringList past;
            const int right = scroller->viewport()->width();
            for (QWidget* widget : shown->findChildren<QWidget*>()) {
                if (widget->isVisibleTo(shown)
                    && widget->mapTo(scroller->viewport(), QPoint(widget->width(), 0)).x() > right)
                    past.append(QString::fromLatin1(widget->metaObject()->className())
                        + QLatin1Char(' ') + widget->objectName());
            }
            return past;
        };
        // The rows lay out in turns, each after the one around it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pastTheEdge().isEmpty(); }))
            << pastTheEdge().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
        expectNoTextCut(*shown);
        // Every button as wide as its title needs.
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(shown))
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
        }
        QScrollBar* bar = scroller->verticalScrollBar();
        for (const auto& [place, value] : {std::pair{"top", bar->minimum()},
                 std::pair{"middle", (bar->minimum() + bar->maximum()) / 2},
                 std::pair{"foot", bar->maximum()}}) {
            bar->setValue(value);
            saveWidgetSnapshot(root,
                QStringLiteral("settings-page-zoom-200-%1-%2")
                    .arg(QLatin1String(place), QLatin1String(suffix)));
        }
    }
}

} // namespace
