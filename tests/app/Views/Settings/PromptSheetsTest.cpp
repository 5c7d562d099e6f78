#include "Views/Settings/SettingsPage.h"

#include "Dictation/PromptBuilder.h"
#include "Dictation/PromptPreviewBuilder.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "Shell/UnsavedInput.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/Settings/Cards/HotkeySettingsCard.h"
#include "Views/Settings/Rows/CustomHotkeySetting.h"
#include "Views/Settings/Rows/HotkeyCaptureSetting.h"
#include "Views/Settings/SettingsSaveControls.h"
#include "Views/Settings/Sheets/CustomPromptEditorSheet.h"
#include "Views/Settings/Sheets/PromptPreviewSheet.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 5000;

// The settings page in an active main window, with the sheets it opens.
class PromptSheets : public ::testing::Test {
protected:
    void show(AppearanceMode appearance = AppearanceMode::light)
    {
        if (!rig.hasState())
            rig.makeQuiet();
        rig.state().shell().selectPage(MainPage::settings);
        window = std::make_unique<MainWindow>(rig.state());
        WindowAppearance::apply(*window, appearance);
        window->resize(MainWindow::minimumWidth, 640);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page = qobject_cast<SettingsPage*>(window->page());
        ASSERT_NE(page, nullptr);
    }
    Settings& settings() { return rig.state().settings(); }
    const SettingsDraft& draft() { return settings().settingsDraft().draft; }
    void setSlotPrompt(int slot, const QString& prompt)
    {
        DesktopSettingsDraft next = settings().settingsDraft();
        next.draft.customPrompts[slot].prompt = prompt;
        settings().setSettingsDraft(next);
    }
    CustomPromptEditorSheet* openEditor(int slot)
    {
        QTest::mouseClick(
            page->hotkeySettingsCard()->customRow(slot)->promptButton(), Qt::LeftButton);
        return page->promptEditorSheet();
    }
    PromptPreviewSheet* openPreview()
    {
        QTest::mouseClick(page->hotkeySettingsCard()->editRow()->promptButton(), Qt::LeftButton);
        return page->promptPreviewSheet();
    }
    bool waitClosed(QDialog* sheet)
    {
        QPointer<QDialog> held(sheet);
        return QTest::qWaitFor([&] { return held.isNull(); }, waitMs);
    }
    bool unsavedChanges()
    {
        return settings().settingsDraft().hasUnsavedChanges(rig.state().config());
    }

    AppStateRig rig;
    std::unique_ptr<MainWindow> window;
    SettingsPage* page = nullptr;
};

TEST_F(PromptSheets, TheEditorStartsWithTheSlotsPromptInTheDraft)
{
    show();
    setSlotPrompt(1, QStringLiteral("社内向けの丁寧語にしてください"));
    CustomPromptEditorSheet* sheet = openEditor(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal());
    EXPECT_EQ(sheet->index(), 1);
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("カスタム2 のプロンプト"));
    EXPECT_EQ(sheet->text(), QStringLiteral("社内向けの丁寧語にしてください"));
    EXPECT_EQ(sheet->size(), QSize(560, 420));
}

TEST_F(PromptSheets, OkOnTheUnchangedDefaultStoresNothing)
{
    show();
    CustomPromptEditorSheet* sheet = openEditor(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(), PromptBuilder::defaultInstruction());
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_TRUE(waitClosed(sheet));
    EXPECT_EQ(draft().customPrompts[0].prompt, QString());
    EXPECT_FALSE(unsavedChanges());
}

TEST_F(PromptSheets, OkStoresAnEditedTextWholeAndTheRestoredDefaultEmpty)
{
    show();
    CustomPromptEditorSheet* sheet = openEditor(2);
    ASSERT_NE(sheet, nullptr);
    sheet->editor()->moveCursor(QTextCursor::End);
    sheet->editor()->insertPlainText(QStringLiteral("。"));
    const QString edited = PromptBuilder::defaultInstruction() + QStringLiteral("。");
    EXPECT_EQ(sheet->text(), edited);
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    EXPECT_TRUE(waitClosed(sheet));
    EXPECT_EQ(draft().customPrompts[2].prompt, edited);
    EXPECT_TRUE(unsavedChanges());

    sheet = openEditor(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(), edited);
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->text(), PromptBuilder::defaultInstruction());
    EXPECT_EQ(draft().customPrompts[2].prompt, edited);
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    EXPECT_TRUE(waitClosed(sheet));
    EXPECT_EQ(draft().customPrompts[2].prompt, QString());
    EXPECT_FALSE(unsavedChanges());
}

TEST_F(PromptSheets, EscapeKeepsTheSlotsPrompt)
{
    show();
    setSlotPrompt(3, QStringLiteral("箇条書きにする"));
    CustomPromptEditorSheet* sheet = openEditor(3);
    ASSERT_NE(sheet, nullptr);
    sheet->editor()->insertPlainText(QStringLiteral("消える編集"));
    // Return inside the text starts a new line rather than storing.
    QTest::keyClick(sheet->editor(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible());
    QTest::keyClick(sheet->editor(), Qt::Key_Escape);
    EXPECT_TRUE(waitClosed(sheet));
    EXPECT_EQ(draft().customPrompts[3].prompt, QStringLiteral("箇条書きにする"));
    EXPECT_EQ(page->promptEditorSheet(), nullptr);
}

// The quit question names an open editor whose text was changed and not confirmed; "OK"
// hands the text to the settings (named as unsaved settings from then on), Escape drops it.
TEST_F(PromptSheets, TheShellKnowsWhileAnOpenEditorHoldsAnEditNotConfirmed)
{
    show();
    const auto edited = [this] {
        return rig.state().shell().unsavedInputs().contains(UnsavedInput::customPrompt);
    };
    for (const Qt::Key ending : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(ending == Qt::Key_Escape ? "Escape" : "OK");
        CustomPromptEditorSheet* sheet = openEditor(1);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(edited());
        sheet->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(sheet->editor(), QStringLiteral(" OK"));
        EXPECT_TRUE(edited());
        QTest::keyClick(ending == Qt::Key_Escape ? static_cast<QWidget*>(sheet->editor())
                                                 : static_cast<QWidget*>(sheet),
            ending);
        EXPECT_TRUE(waitClosed(sheet));
        EXPECT_FALSE(edited());
    }
    EXPECT_TRUE(unsavedChanges()) << "what OK handed over is the settings' now";
}

TEST_F(PromptSheets, ThePreviewShowsTheStoredDictionaryAsPlainTextAndCopiesIt)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("<b>ボカペル</b>");
    entry.reading = QStringLiteral("ぼかぺる");
    rig.makeQuiet();
    rig.store->saveDictionary({entry});
    show();
    QGuiApplication::clipboard()->setText(QStringLiteral("前の中身"));

    PromptPreviewSheet* sheet = openPreview();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(560, 480));
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("選択編集のプロンプト"));
    const QString prompt = sheet->target().prompt;
    EXPECT_EQ(sheet->promptBox()->toPlainText(), prompt);
    EXPECT_TRUE(prompt.contains(PromptPreviewBuilder::editPlaceholder()));
    EXPECT_TRUE(prompt.contains(QStringLiteral("<b>ボカペル</b>")));
    EXPECT_TRUE(sheet->promptBox()->isReadOnly());

    const QUuid first = sheet->target().id;
    QTest::mouseClick(sheet->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), prompt);
    EXPECT_TRUE(sheet->isVisible());
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_TRUE(waitClosed(sheet));

    // Asked again: a new sheet built from what is stored now.
    rig.store->saveDictionary({});
    PromptPreviewSheet* again = openPreview();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->target().id, first);
    EXPECT_FALSE(again->target().prompt.contains(QStringLiteral("ボカペル")));
    QTest::mouseClick(again->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(waitClosed(again));
}

TEST(PromptSheetTitles, NameTheKindAndTheSlot)
{
    const struct {
        PromptPreviewKind kind;
        const char* title;
    } cases[] = {
        {PromptPreviewKind::formal, "音声入力のプロンプト（整形）"},
        {PromptPreviewKind::verbatim, "音声入力のプロンプト（そのまま）"},
        {PromptPreviewKind::edit, "選択編集のプロンプト"},
    };
    for (const auto& c : cases) {
        PromptPreviewSheet sheet({QUuid::createUuid(), c.kind, QStringLiteral("p")});
        EXPECT_EQ(sheet.title()->text(), QString::fromUtf8(c.title));
    }
    CustomPromptEditorSheet editor(4, QStringLiteral("x"));
    EXPECT_EQ(editor.title()->text(), QStringLiteral("カスタム5 のプロンプト"));
}

TEST_F(PromptSheets, TheCardAndTheSheetsLookRightInBothAppearances)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("ボカペル");
    entry.wrongs = {QStringLiteral("ぼかぺる")};
    rig.makeQuiet();
    rig.store->saveDictionary({entry});
    for (const auto& [mode, suffix] :
        {std::pair{AppearanceMode::light, "-light"}, std::pair{AppearanceMode::dark, "-dark"}}) {
        window.reset();
        show(mode);
        QWidget* card = page->findChild<QWidget*>(QStringLiteral("hotkeySettingsCard"));
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(
            saveWidgetSnapshot(*card, QStringLiteral("settings-hotkey-card") + suffix).isEmpty());

        PromptPreviewSheet* preview = openPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(
            saveWidgetSnapshot(*preview, QStringLiteral("settings-prompt-preview") + suffix)
                .isEmpty());
        preview->close();
        CustomPromptEditorSheet* editor = openEditor(0);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(saveWidgetSnapshot(*editor, QStringLiteral("settings-prompt-editor") + suffix)
                         .isEmpty());
        editor->close();
    }
}

} // namespace
