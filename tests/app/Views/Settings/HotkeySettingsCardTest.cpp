#include "Views/Settings/Cards/HotkeySettingsCard.h"

#include "Dictation/DictateModelNotePolicy.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/HotkeySpec.h"
#include "Hotkeys/Hotkeys.h"
#include "Hotkeys/TypingKeyRule.h"
#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/ProviderWebPages.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/CustomHotkeySetting.h"
#include "Views/Settings/Rows/HotkeyCaptureSetting.h"
#include "Views/Settings/Rows/HotkeyOnlySetting.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/HotkeyRowDivider.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SegmentedPicker.h"

#include "support/AppStateRig.h"
#include "support/ManualTimers.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Target = HotkeyCaptureTarget;

const QString capturingText = QStringLiteral("キーを押してください…（Esc で中止）");
const QString defaultNotice = QStringLiteral("既定のままです。変えるには「変更…」");

// The card over a rig's state, its notice waits on the test's clock.
class HotkeyCard : public ::testing::Test {
protected:
    void build()
    {
        if (!rig.hasState())
            rig.makeQuiet();
        card = std::make_unique<HotkeySettingsCard>(rig.state(), nullptr,
            [this](std::chrono::milliseconds delay, std::function<void()> fire) {
                return timers.start(delay, std::move(fire));
            });
        card->resize(900, 1200);
    }
    AppState& state() { return rig.state(); }
    Hotkeys& hotkeys() { return state().hotkeys(); }
    const SettingsDraft& draft() { return state().settings().settingsDraft().draft; }
    void edit(const std::function<void(SettingsDraft&)>& change)
    {
        DesktopSettingsDraft next = state().settings().settingsDraft();
        change(next.draft);
        state().settings().setSettingsDraft(next);
    }
    HotkeyRowControls* editor(Target target) const
    {
        for (HotkeyRowControls* editor : card->editors()) {
            if (editor->target() == target)
                return editor;
        }
        return nullptr;
    }
    static QList<Target> allTargets()
    {
        return {Target::dictate(), Target::edit(), Target::custom(0), Target::custom(1),
            Target::custom(2), Target::custom(3), Target::custom(4), Target::filePage(),
            Target::launcher(), Target::screenshot()};
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Shown feedback, or empty.
    QString feedback(Target target) const
    {
        MumoText* line = editor(target)->feedback();
        return line->isVisibleTo(card.get()) ? line->text() : QString();
    }

    AppStateRig rig;
    ManualTimers timers{rig.clock};
    std::unique_ptr<HotkeySettingsCard> card;
};

TEST_F(HotkeyCard, RowsComeInTheirOrderEachAfterADivider)
{
    build();
    QStringList seen;
    QLayout* rows = card->findChild<QWidget*>(QStringLiteral("hotkeyRows"))->layout();
    for (int i = 0; i < rows->count(); ++i) {
        QLayoutItem* item = rows->itemAt(i);
        QWidget* widget = item->widget();
        if (!widget && item->layout() && item->layout()->count() > 0)
            widget = item->layout()->itemAt(0)->widget();
        if (qobject_cast<HotkeyRowDivider*>(widget)) {
            seen.append(QStringLiteral("—"));
            continue;
        }
        if (widget && !widget->objectName().isEmpty() && !qobject_cast<HotkeyOnlySetting*>(widget)
            && !qobject_cast<HotkeyCaptureSetting*>(widget)
            && !qobject_cast<CustomHotkeySetting*>(widget)) {
            seen.append(widget->objectName());
            continue;
        }
        auto* label
            = widget ? widget->findChild<MumoText*>(QStringLiteral("settingLabel")) : nullptr;
        seen.append(label ? label->text() : QStringLiteral("?"));
    }
    EXPECT_EQ(seen,
        QStringList({"—", "音声入力キー", "—", "編集キー", "—", "カスタム1", "—", "カスタム2", "—",
            "カスタム3", "—", "カスタム4", "—", "カスタム5", "—", "ファイル起こしを開く", "—",
            "ランチャーを開く", "—", "スクリーンショットを撮る", "—", "defaultModelNote",
            "geminiPricingLink"}));
    QList<Target> order;
    for (HotkeyRowControls* editor : card->editors())
        order.append(editor->target());
    EXPECT_EQ(order, allTargets());
    EXPECT_TRUE(card->findChild<MumoText*>(QStringLiteral("defaultModelNote"))
                    ->text()
                    .startsWith(QStringLiteral("デフォルト＝現在 Gemini 3.8 Flash（")));
    EXPECT_EQ(card->findChild<MumoText*>(QStringLiteral("launcherNote"))->text().left(16),
        QStringLiteral("Alt+Super+Space "));
}

TEST_F(HotkeyCard, ALauncherCaptureLocksEveryOtherControl)
{
    build();
    hotkeys().beginHotkeyCapture(Target::launcher(), draft().launcherHotkey);

    HotkeyRowControls* launcher = editor(Target::launcher());
    EXPECT_TRUE(launcher->isCapturing());
    EXPECT_EQ(launcher->keyText()->text(), capturingText);
    EXPECT_EQ(launcher->keyText()->drawnColor(), Color::mumoAccentText.color(*launcher));
    EXPECT_EQ(launcher->changeButton()->text(), QStringLiteral("中止"));
    EXPECT_TRUE(launcher->changeButton()->isEnabled());
    for (Target target : allTargets()) {
        SCOPED_TRACE(target.kind == Target::Kind::custom ? 10 + target.slot : int(target.kind));
        EXPECT_FALSE(editor(target)->resetButton()->isEnabled());
        if (target != Target::launcher()) {
            EXPECT_EQ(editor(target)->changeButton()->text(), QStringLiteral("変更…"));
            EXPECT_FALSE(editor(target)->changeButton()->isEnabled());
            EXPECT_NE(editor(target)->keyText()->text(), capturingText);
        }
    }
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(card->customRow(slot)->promptButton()->isEnabled());
    // The preview is not locked by a capture.
    EXPECT_TRUE(card->editRow()->promptButton()->isEnabled());

    // "中止" ends the capture without a key and everything is idle again.
    click(launcher->changeButton());
    EXPECT_EQ(hotkeys().hotkeyCaptureTarget(), std::nullopt);
    EXPECT_EQ(draft().launcherHotkey, QStringLiteral("cmd+opt+space"));
    for (Target target : allTargets()) {
        EXPECT_TRUE(editor(target)->changeButton()->isEnabled());
        EXPECT_TRUE(editor(target)->resetButton()->isEnabled());
    }
    EXPECT_TRUE(card->customRow(2)->promptButton()->isEnabled());
    EXPECT_EQ(feedback(Target::launcher()), QString());
}

TEST_F(HotkeyCard, TheKeyBoxShowsTheKeyItsAbsenceOrTheStoredText)
{
    build();
    const struct {
        const char* stored;
        QString shown;
        const MumoColorToken* color;
    } cases[] = {
        {"", QStringLiteral("未設定"), &Color::mumoSub},
        {"shift+cmd+space", HotkeyDisplayText::of(QStringLiteral("shift+cmd+space")),
            &Color::mumoText},
        {"cmd+opt+nosuchkey", HotkeyDisplayText::of(QStringLiteral("cmd+opt+nosuchkey")),
            &Color::mumoText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        edit([&](SettingsDraft& d) { d.editHotkey = QString::fromUtf8(c.stored); });
        HotkeyRowControls* row = editor(Target::edit());
        EXPECT_EQ(row->keyText()->text(), c.shown);
        EXPECT_EQ(row->keyText()->drawnColor(), c.color->color(*row));
    }
    EXPECT_EQ(HotkeyDisplayText::of(QStringLiteral("cmd+opt+nosuchkey")),
        QStringLiteral("Super+Alt+NOSUCHKEY"));
}

TEST_F(HotkeyCard, TheDefaultNoticeLastsThreeSecondsFromTheLastPress)
{
    build();
    HotkeyRowControls* dictation = editor(Target::dictate());
    click(dictation->resetButton());
    EXPECT_EQ(feedback(Target::dictate()), defaultNotice);
    timers.advance(2.0);
    click(dictation->resetButton());
    timers.advance(2.9);
    EXPECT_EQ(feedback(Target::dictate()), defaultNotice);
    timers.advance(0.2);
    EXPECT_EQ(feedback(Target::dictate()), QString());
    EXPECT_EQ(dictation->feedbackID(), std::nullopt);
    EXPECT_EQ(timers.pending(), 0);

    // The empty default of the file page and the custom slots counts the same.
    click(editor(Target::filePage())->resetButton());
    click(editor(Target::custom(3))->resetButton());
    EXPECT_EQ(feedback(Target::filePage()), defaultNotice);
    EXPECT_EQ(feedback(Target::custom(3)), defaultNotice);
}

TEST_F(HotkeyCard, AResetOfAnotherKeyWritesTheDefaultWithoutANotice)
{
    build();
    edit([](SettingsDraft& d) {
        d.hotkey = QStringLiteral("Shift+Cmd+Space"); // the default but for letter case
        d.launcherHotkey = QStringLiteral("ctrl+l");
        d.customPrompts[2].hotkey = QStringLiteral("ctrl+3");
        d.customPrompts[2].prompt = QStringLiteral("敬語にする");
        d.customModels[2] = QStringLiteral("gemini-3.6-flash");
    });
    hotkeys().checkHotkeyAvailability(QStringLiteral("ctrl+l"), Target::launcher());
    ASSERT_FALSE(feedback(Target::launcher()).isEmpty());

    click(editor(Target::dictate())->resetButton());
    click(editor(Target::launcher())->resetButton());
    click(editor(Target::custom(2))->resetButton());

    EXPECT_EQ(draft().hotkey, QStringLiteral("shift+cmd+space"));
    EXPECT_EQ(draft().launcherHotkey, QStringLiteral("cmd+opt+space"));
    EXPECT_EQ(draft().customPrompts[2].hotkey, QString());
    EXPECT_EQ(draft().customPrompts[2].prompt, QStringLiteral("敬語にする"));
    EXPECT_EQ(draft().customModels[2], QStringLiteral("gemini-3.6-flash"));
    for (Target target : {Target::dictate(), Target::launcher(), Target::custom(2)})
        EXPECT_EQ(feedback(target), QString());
    EXPECT_FALSE(hotkeys().hotkeyAvailability().contains(Target::launcher()));
    EXPECT_EQ(timers.pending(), 0);
}

TEST_F(HotkeyCard, AvailabilityReplacesTheNoticeAndStaysOnlyBesideItsValue)
{
    rig.platform.hotkeys.refusedKeyCodes = {40}; // "k" is held by another program
    build();
    click(editor(Target::edit())->resetButton());
    ASSERT_EQ(feedback(Target::edit()), defaultNotice);

    // As after a capture: the value checked is the one the draft then takes.
    hotkeys().checkHotkeyAvailability(QStringLiteral("shift+cmd+d"), Target::edit());
    EXPECT_EQ(editor(Target::edit())->feedbackID(), std::nullopt);
    EXPECT_EQ(feedback(Target::edit()), QStringLiteral("✓ 使えます"));
    edit([](SettingsDraft& d) { d.editHotkey = QStringLiteral("shift+cmd+d"); });
    EXPECT_EQ(feedback(Target::edit()), QStringLiteral("✓ 使えます"));
    // Any other change of the value takes the line away at once.
    edit([](SettingsDraft& d) { d.editHotkey = QStringLiteral("shift+cmd+e"); });
    EXPECT_EQ(feedback(Target::edit()), QString());

    hotkeys().checkHotkeyAvailability(QStringLiteral("shift+cmd+k"), Target::edit());
    EXPECT_EQ(feedback(Target::edit()),
        QStringLiteral("⚠ このキーは使えません（他のアプリかデスクトップが使っています）"));
    EXPECT_EQ(editor(Target::edit())->feedback()->drawnColor(),
        Color::mumoHotkeyAvailabilityError.cgColor());
}

TEST_F(HotkeyCard, AKeyThatTypesIsRefusedOnItsRowAndTheCaptureGoesOn)
{
    build();
    hotkeys().beginHotkeyCapture(Target::dictate(), draft().hotkey);
    HotkeyRowControls* dictation = editor(Target::dictate());

    // "a", then Shift+A: each types a character.
    for (const HotkeyCaptureInput key :
        {HotkeyCaptureInput{0, 0}, HotkeyCaptureInput{0, HotkeySpec::shiftKey}}) {
        hotkeys().handleHotkeyCapture(key);
        const QString shown = HotkeySpec::captured(key.keyCode, key.modifiers)->normalized;
        EXPECT_EQ(feedback(Target::dictate()), TypingKeyRule::refusedText(shown));
        EXPECT_EQ(
            dictation->feedback()->drawnColor(), Color::mumoHotkeyAvailabilityError.cgColor());
        EXPECT_TRUE(dictation->isCapturing());
        EXPECT_EQ(dictation->keyText()->text(), capturingText);
    }
    EXPECT_EQ(feedback(Target::edit()), QString());
    EXPECT_EQ(draft().hotkey, QStringLiteral("shift+cmd+space"));

    // With Ctrl the key is taken and the refusal goes.
    hotkeys().handleHotkeyCapture({0, HotkeySpec::controlKey});
    EXPECT_FALSE(dictation->isCapturing());
    EXPECT_EQ(feedback(Target::dictate()), QStringLiteral("✓ 使えます"));

    // Escape after a refusal leaves nothing behind either.
    hotkeys().beginHotkeyCapture(Target::edit(), draft().editHotkey);
    hotkeys().handleHotkeyCapture({49, 0});
    EXPECT_EQ(feedback(Target::edit()), TypingKeyRule::refusedText(QStringLiteral("space")));
    hotkeys().handleHotkeyCapture({53, 0});
    EXPECT_EQ(feedback(Target::edit()), QString());
}

TEST_F(HotkeyCard, AStoredKeyThatTypesStillLoadsAndItsRowWarns)
{
    rig.makeQuiet(AppStateRig::configWith([](AppConfig& c) {
        c.hotkey = QStringLiteral("a");
        c.screenshotHotkey = QStringLiteral("shift+4");
    }));
    build();
    EXPECT_EQ(state().config().hotkey, QStringLiteral("a"));
    EXPECT_EQ(editor(Target::dictate())->keyText()->text(), QStringLiteral("A"));
    EXPECT_EQ(feedback(Target::dictate()), TypingKeyRule::storedWarning(QStringLiteral("a")));
    EXPECT_EQ(editor(Target::dictate())->feedback()->drawnColor(),
        Color::mumoHotkeyAvailabilityError.cgColor());
    EXPECT_EQ(
        feedback(Target::screenshot()), TypingKeyRule::storedWarning(QStringLiteral("shift+4")));
    // Read whole, also in a row that keeps other feedback to one line.
    EXPECT_TRUE(editor(Target::screenshot())->feedback()->hasHeightForWidth());
    EXPECT_EQ(feedback(Target::edit()), QString());

    // Another key in the field takes the warning away.
    click(editor(Target::dictate())->resetButton());
    EXPECT_EQ(draft().hotkey, QStringLiteral("shift+cmd+space"));
    EXPECT_EQ(feedback(Target::dictate()), QString());
}

TEST_F(HotkeyCard, OnlyTheHotkeyOnlyRowsCutALongWarningToOneLine)
{
    rig.platform.hotkeys.refusedKeyCodes = {40};
    build();
    card->resize(760, 1400);
    card->show();
    // Two keys on "k" that the two rows do not share.
    const struct {
        Target target;
        QString key;
    } rows[] = {{Target::screenshot(), QStringLiteral("shift+cmd+k")},
        {Target::filePage(), QStringLiteral("ctrl+cmd+k")}};
    for (const auto& row : rows) {
        hotkeys().checkHotkeyAvailability(row.key, row.target);
        edit([&](SettingsDraft& d) {
            (row.target == Target::screenshot() ? d.screenshotHotkey : d.filePageHotkey) = row.key;
        });
    }
    QCoreApplication::processEvents();
    MumoText* cut = editor(Target::screenshot())->feedback();
    MumoText* wrapped = editor(Target::filePage())->feedback();
    ASSERT_TRUE(cut->isVisible() && wrapped->isVisible());
    EXPECT_TRUE(cut->drawnLines().constFirst().endsWith(u'…'));
    EXPECT_EQ(cut->height(), cut->sizeHint().height());
    EXPECT_GT(wrapped->height(), cut->height());
}

TEST_F(HotkeyCard, PickersOfferTheUsesEntriesAndNameTheDefaultByTheKeys)
{
    for (const bool openAI : {false, true}) {
        SCOPED_TRACE(openAI);
        card.reset();
        rig.destroy();
        rig.openAIKey = openAI ? std::optional(QStringLiteral("sk-test")) : std::nullopt;
        build();
        QComboBox* menu = card->dictationRow()->modelPicker()->menu();
        QStringList texts;
        for (int i = 0; i < menu->count(); ++i)
            texts.append(menu->itemText(i));
        EXPECT_EQ(texts,
            QStringList({openAI ? "デフォルト（OpenAI gpt-transcribe ＋ gpt-6-luna）"
                                : "デフォルト（Gemini 3.8 Flash）",
                "", "Gemini 3.8 Flash", "Gemini 3.6 Flash", "Gemini 3.5 Flash-Lite",
                "Gemini 3.5 Transcribe Live", "", "OpenAI gpt-transcribe ＋ gpt-6-luna",
                "OpenAI gpt-transcribe のみ（整形なし・停止後に結果）"}));
        EXPECT_EQ(menu->currentIndex(), 0);
        EXPECT_EQ(card->customRow(0)->modelPicker()->menu()->count(), 1 + 1 + 3 + 1 + 1);
    }
    // A stored id with spaces around it selects its preset.
    edit([](SettingsDraft& d) { d.editModel = QStringLiteral("  gemini-3.6-flash "); });
    EXPECT_EQ(
        card->editRow()->modelPicker()->menu()->currentText(), QStringLiteral("Gemini 3.6 Flash"));
}

// The note under the rows and every menu's "デフォルト（…）" entry name one model, whichever
// keys are saved, and the note follows a key saved or removed while the card is shown.
TEST_F(HotkeyCard, TheDefaultModelNoteNamesWhatTheMenusDefaultEntryNames)
{
    const QString gemini = QStringLiteral("Gemini 3.8 Flash");
    const QString openAI = QStringLiteral("OpenAI gpt-transcribe ＋ gpt-6-luna");
    struct Case {
        const char* keys;
        bool geminiKey;
        bool openAIKey;
        QString named;
    };
    const QList<Case> cases{{"none", false, false, gemini}, {"Gemini", true, false, gemini},
        {"OpenAI", false, true, openAI}, {"both", true, true, openAI}};
    const auto note
        = [this] { return card->findChild<MumoText*>(QStringLiteral("defaultModelNote"))->text(); };
    const auto defaultEntry
        = [this] { return card->dictationRow()->modelPicker()->menu()->itemText(0); };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.keys);
        card.reset();
        rig.destroy();
        rig.geminiKey = row.geminiKey ? std::optional(QStringLiteral("AIza-test")) : std::nullopt;
        rig.openAIKey = row.openAIKey ? std::optional(QStringLiteral("sk-test")) : std::nullopt;
        build();
        EXPECT_EQ(note(),
            QStringLiteral("デフォルト＝現在 ") + row.named
                + QStringLiteral("（アップデートで変わることがあります。特定のモデルを使い続け"
                                 "たいときは行ごとに選んでください）"));
        EXPECT_EQ(defaultEntry(), QStringLiteral("デフォルト（") + row.named + u'）');
        for (const QString& other : {gemini, openAI}) {
            if (other != row.named)
                EXPECT_FALSE(note().contains(other));
        }
    }

    // Only a Gemini key, then an OpenAI key saved and removed again.
    card.reset();
    rig.destroy();
    rig.geminiKey = QStringLiteral("AIza-test");
    rig.openAIKey.reset();
    rig.keyTester->open();
    build();
    state().keys().saveOpenAIAPIKey(QStringLiteral("sk-new"));
    EXPECT_TRUE(note().contains(openAI));
    EXPECT_FALSE(note().contains(gemini));
    EXPECT_EQ(defaultEntry(), QStringLiteral("デフォルト（") + openAI + u'）');
    rig.openAIKey.reset();
    state().keys().refreshOpenAIKeyStatus();
    EXPECT_TRUE(note().contains(gemini));
    EXPECT_EQ(defaultEntry(), QStringLiteral("デフォルト（") + gemini + u'）');
}

TEST_F(HotkeyCard, ATranscriptionModelForDictationTurnsTheStyleToVerbatimAndLocksIt)
{
    build();
    HotkeyCaptureSetting* row = card->dictationRow();
    EXPECT_EQ(row->note()->text(), DictateModelNotePolicy::standard());
    click(row->stylePicker()->segmentButton(1));
    EXPECT_EQ(draft().dictateStyle, QStringLiteral("light"));
    EXPECT_EQ(row->stylePicker()->selectedValue(), QStringLiteral("light"));

    row->modelPicker()->choose(ModelPickerChoice::preset(QStringLiteral("gpt-transcribe")));
    EXPECT_EQ(draft().model, QStringLiteral("gpt-transcribe"));
    EXPECT_EQ(draft().dictateStyle, QStringLiteral("verbatim"));
    EXPECT_EQ(row->note()->text(), DictateModelNotePolicy::transcribeOnly());
    EXPECT_EQ(row->stylePicker()->selectedValue(), QStringLiteral("verbatim"));
    EXPECT_FALSE(row->stylePicker()->isEnabled());

    row->modelPicker()->choose(ModelPickerChoice::recommended());
    EXPECT_EQ(draft().model, QStringLiteral("default"));
    EXPECT_EQ(draft().dictateStyle, QStringLiteral("verbatim"));
    EXPECT_TRUE(row->stylePicker()->isEnabled());
    EXPECT_EQ(row->note()->text(), DictateModelNotePolicy::standard());

    // A style the picker does not know selects no segment.
    edit([](SettingsDraft& d) { d.dictateStyle = QStringLiteral("loud"); });
    EXPECT_EQ(row->stylePicker()->selectedValue(), QString());
}

TEST_F(HotkeyCard, TheFnButtonNeverShowsWhereTheDesktopGivesFnNoAction)
{
    build();
    EXPECT_FALSE(state().settings().draftHasFn());
    edit([](SettingsDraft& d) { d.editHotkey = QStringLiteral("fn"); });
    EXPECT_TRUE(state().settings().draftHasFn());
    ASSERT_TRUE(hotkeys().isFnUsageNone());
    EXPECT_FALSE(card->keyboardSettingsButton()->isVisibleTo(card.get()));
    click(editor(Target::edit())->resetButton());
    EXPECT_FALSE(state().settings().draftHasFn());
}

TEST_F(HotkeyCard, TheLinksOpenTheirPages)
{
    build();
    using ::testing::Return;
    EXPECT_CALL(*rig.workspace, open(ProviderWebPages::geminiPricing())).WillOnce(Return(true));
    EXPECT_CALL(*rig.workspace, open(APIKeyLinks::openAIPricingURL())).WillOnce(Return(true));
    click(card->findChild<MumoLinkButton*>(QStringLiteral("geminiPricingLink")));
    click(card->findChild<MumoLinkButton*>(QStringLiteral("openAIPricingLink")));
    EXPECT_EQ(ProviderWebPages::geminiPricing().query(), QStringLiteral("hl=ja"));
    EXPECT_EQ(ProviderWebPages::geminiPricing().path(), QStringLiteral("/gemini-api/docs/pricing"));
}

TEST_F(HotkeyCard, TheShortcutButtonOpensTheDesktopsShortcutPageOrTheNoteSaysWhereToLook)
{
    const QString besideTheButton = QStringLiteral(
        "キーが使えないときは、デスクトップ側のショートカットと重なっていないか確認してください");
    const QString whereToLook
        = QStringLiteral("キーが使えないときは、デスクトップの設定にあるキーボードショートカットの"
                         "一覧で、同じキーが使われていないか確認してください");
    struct Case {
        const char* name;
        QList<DesktopSettingsPanel> available;
        bool button;
        QString note;
    };
    const Case cases[] = {
        {"a desktop with a shortcut page", {DesktopSettingsPanel::keyboardShortcuts}, true,
            besideTheButton},
        {"a desktop without one", {}, false, whereToLook},
        {"a keyboard page alone", {DesktopSettingsPanel::keyboard}, false, whereToLook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.settingsPanels->available = c.available;
        rig.settingsPanels->opened.clear();
        build();
        EXPECT_EQ(card->shortcutSettingsButton()->isVisibleTo(card.get()), c.button);
        EXPECT_EQ(card->clashNote()->text(), c.note);
        // Nothing goes to the web-address opener any more.
        EXPECT_CALL(*rig.workspace, open(::testing::_)).Times(0);
        if (c.button) {
            click(card->shortcutSettingsButton());
            EXPECT_EQ(rig.settingsPanels->opened,
                QList<DesktopSettingsPanel>{DesktopSettingsPanel::keyboardShortcuts});
        }
        ::testing::Mock::VerifyAndClearExpectations(rig.workspace.get());
    }
}

} // namespace
