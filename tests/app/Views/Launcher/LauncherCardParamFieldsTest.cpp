#include "Views/Launcher/LauncherCardParamFields.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorForm.h"
#include "Views/MainWindow/MainWindow.h"

#include "Shell/Shell.h"
#include "support/LauncherEditorRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

// ---- The rows of single kinds ----

TEST(LauncherCardParamFieldsTest, SlotTitlesSayWhichSlotsHaveNoPrompt)
{
    AppConfig config = AppConfig::defaults();
    config.customPrompts[1].prompt = QStringLiteral("箇条書きにする");
    config.customPrompts[2].prompt = QStringLiteral("  \n");
    LauncherEditorRig rig(everyKind(), config);
    rig.page->selectCard(customCard.id);
    QComboBox& slotMenu = *rig.form().paramFields()->slotMenu();
    EXPECT_EQ(menuTexts(slotMenu),
        QStringList({"カスタム1（未設定）", "カスタム2", "カスタム3（未設定）",
            "カスタム4（未設定）", "カスタム5（未設定）"}));
    // A card without a slot shows slot 1.
    EXPECT_EQ(slotMenu.currentIndex(), 0);

    choose(slotMenu, 3);
    const LauncherCard stored = *rig.stored(customCard.id);
    ASSERT_TRUE(stored.params.has_value());
    LauncherCardParams expected;
    expected.slot = 4;
    EXPECT_EQ(*stored.params, expected);
    EXPECT_EQ(rig.form().paramFields()->slotMenu()->currentIndex(), 3);

    // A new prompt renames its slot.
    config.customPrompts[0].prompt = QStringLiteral("翻訳");
    rig.state().setConfig(config);
    EXPECT_EQ(rig.form().paramFields()->slotMenu()->itemText(0), QStringLiteral("カスタム1"));
}

TEST(LauncherCardParamFieldsTest, AnInvalidAddressIsShownButNeverStored)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(urlCard.id);
    LauncherCardParamFields& fields = *rig.form().paramFields();
    EXPECT_TRUE(fields.urlWarning()->isHidden());
    EXPECT_EQ(fields.urlField()->placeholderText().left(8), QStringLiteral("https://"));

    fields.urlField()->setText(QStringLiteral("example.org"));
    emit fields.urlField()->textEdited(QStringLiteral("example.org"));
    EXPECT_FALSE(fields.urlWarning()->isHidden());
    EXPECT_EQ(fields.urlWarning()->text(),
        QStringLiteral("http:// か https:// で始まる URL を入れてください"));
    rig.timers.advance(1);
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.com"));

    fields.urlField()->setText(QStringLiteral("https://example.org"));
    emit fields.urlField()->textEdited(QStringLiteral("https://example.org"));
    EXPECT_TRUE(fields.urlWarning()->isHidden());
    emit fields.urlField()->returnPressed();
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.org"));
}

namespace {

// Types `text` into the URL field of the form, as the user would.
void typeAddress(LauncherEditorPage& page, const QString& text)
{
    QLineEdit& field = *page.form()->paramFields()->urlField();
    field.setText(text);
    emit field.textEdited(text);
}

void typeAddress(LauncherEditorRig& rig, const QString& text)
{
    typeAddress(*rig.page, text);
}

// The page's line about addresses of other cards that were not saved; empty while hidden.
QString unsavedLine(LauncherEditorPage& page)
{
    MumoText* line = page.unsavedAddressLine();
    return line->isHidden() ? QString() : line->text();
}

QString unsavedLine(LauncherEditorRig& rig)
{
    return unsavedLine(*rig.page);
}

} // namespace

TEST(LauncherCardParamFieldsTest, ARefusedAddressStaysInItsFieldAndLeavingTheCardSaysSo)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(urlCard.id);
    typeAddress(rig, QStringLiteral("example.org"));
    EXPECT_EQ(unsavedLine(rig), QString());

    rig.page->selectCard(dictateCard.id);
    EXPECT_EQ(
        unsavedLine(rig), QStringLiteral("カード「URL」の URL「example.org」は保存されていません"));
    rig.timers.advance(1);
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.com"));

    // Back on the card, the field holds what was typed, with its message.
    rig.page->selectCard(urlCard.id);
    LauncherCardParamFields* fields = rig.form().paramFields();
    EXPECT_EQ(fields->urlField()->text(), QStringLiteral("example.org"));
    EXPECT_FALSE(fields->urlWarning()->isHidden());
    EXPECT_EQ(unsavedLine(rig), QString());

    // Corrected, it is stored and nothing more is said.
    typeAddress(rig, QStringLiteral("https://example.org"));
    rig.page->selectCard(dictateCard.id);
    EXPECT_EQ(unsavedLine(rig), QString());
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.org"));
}

TEST(LauncherCardParamFieldsTest, AClearedAddressLeavesTheStoredOneAndNoWord)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(urlCard.id);
    typeAddress(rig, QStringLiteral("example.org"));
    typeAddress(rig, QString());
    rig.page->selectCard(dictateCard.id);
    EXPECT_EQ(unsavedLine(rig), QString());
    rig.page->selectCard(urlCard.id);
    EXPECT_EQ(rig.form().paramFields()->urlField()->text(), QStringLiteral("https://example.com"));
}

TEST(LauncherCardParamFieldsTest, ARefusedAddressGoesWithItsCardOrItsKind)
{
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "kind changed");
        LauncherEditorRig rig(everyKind());
        rig.page->selectCard(urlCard.id);
        typeAddress(rig, QStringLiteral("example.org"));
        if (deleted) {
            rig.page->deleteCard();
        } else {
            rig.page->changeKind(LauncherCardKind::dictate);
            rig.page->changeKind(LauncherCardKind::url);
            EXPECT_NE(rig.form().paramFields()->urlField()->text(), QStringLiteral("example.org"));
        }
        rig.page->selectCard(dictateCard.id);
        EXPECT_EQ(unsavedLine(rig), QString());
    }
}

// The main window builds its page afresh on every visit: a refused address outlives the page
// it was typed on, and leaving the page leaves its card.
TEST(LauncherCardParamFieldsTest, ARefusedAddressOutlivesThePageItWasTypedOn)
{
    LauncherEditorRig rig(everyKind());
    rig.state().shell().selectPage(MainPage::launcher);
    MainWindow window(rig.state());
    window.resize(MainWindow::minimumWidth, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shownPage = [&] { return qobject_cast<LauncherEditorPage*>(window.page()); };
    ASSERT_NE(shownPage(), nullptr);
    shownPage()->selectCard(urlCard.id);
    typeAddress(*shownPage(), QStringLiteral("example.org"));

    rig.state().shell().selectPage(MainPage::home);
    rig.timers.advance(1);
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.com"));
    rig.state().shell().selectPage(MainPage::launcher);
    LauncherEditorPage* page = shownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedCardID(), std::nullopt);
    const QString notice = QStringLiteral("カード「URL」の URL「example.org」は保存されていません");
    EXPECT_EQ(unsavedLine(*page), notice);
    saveWidgetSnapshot(window, "launcher-editor-page-unsaved-address");

    page->selectCard(urlCard.id);
    LauncherCardParamFields* fields = page->form()->paramFields();
    EXPECT_EQ(fields->urlField()->text(), QStringLiteral("example.org"));
    EXPECT_FALSE(fields->urlWarning()->isHidden());
    EXPECT_EQ(unsavedLine(*page), QString());
    page->formScroller()->ensureWidgetVisible(fields->urlWarning());
    saveWidgetSnapshot(window, "launcher-editor-page-refused-address");

    page->selectCard(dictateCard.id);
    EXPECT_EQ(unsavedLine(*page), notice);
    EXPECT_EQ(rig.stored(urlCard.id)->params->url, QStringLiteral("https://example.com"));
}

TEST(LauncherCardParamFieldsTest, APhraseKeepsItsTextWhileTheEditorIsEmpty)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(phraseCard.id);
    LauncherCardParamFields& fields = *rig.form().paramFields();
    EXPECT_EQ(fields.phraseEditor()->toPlainText(), QStringLiteral("よろしくお願いします"));
    EXPECT_TRUE(fields.actionSegments().at(1)->isChecked());
    fields.phraseEditor()->clear();
    EXPECT_EQ(rig.page->phraseDraft(), QString());
    EXPECT_FALSE(fields.phraseWarning()->isHidden());
    EXPECT_EQ(fields.phraseWarning()->text(), QStringLiteral("本文を入れてください"));
    rig.timers.advance(1);
    EXPECT_EQ(rig.stored(phraseCard.id)->params->text, QStringLiteral("よろしくお願いします"));
}

TEST(LauncherCardParamFieldsTest, ChoosingAnActionStoresThePendingTextWithIt)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(phraseCard.id);
    LauncherCardParamFields& fields = *rig.form().paramFields();
    const QList<QAbstractButton*> segments = fields.actionSegments();
    QStringList titles;
    for (QAbstractButton* segment : segments)
        titles.append(segment->text());
    EXPECT_EQ(titles,
        QStringList({"クリップボードにコピー", "カーソル位置に貼り付け", "コピーして貼り付け"}));
    fields.phraseEditor()->setPlainText(QStringLiteral("新しい本文"));
    segments.at(2)->click();
    ASSERT_EQ(rig.store->history.size(), 2);
    EXPECT_EQ(rig.store->history.at(0).cards.at(2).params->text, QStringLiteral("新しい本文"));
    EXPECT_EQ(rig.store->history.at(0).cards.at(2).params->action, LauncherPhraseAction::paste);
    LauncherCardParams expected;
    expected.text = QStringLiteral("新しい本文");
    expected.action = LauncherPhraseAction::copyAndPaste;
    EXPECT_EQ(rig.stored(phraseCard.id)->params, expected);
}

TEST(LauncherCardParamFieldsTest, TheChosenActionIsFilledWithTheAccentInBothAppearances)
{
    for (const AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
        SCOPED_TRACE(toString(mode).toStdString());
        LauncherEditorRig rig(everyKind());
        WindowAppearance::apply(rig.window, mode);
        rig.page->selectCard(phraseCard.id);
        rig.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.window));
        LauncherCardParamFields& fields = *rig.form().paramFields();
        auto* found = fields.findChild<QWidget*>(QStringLiteral("phraseActionControl"));
        ASSERT_NE(found, nullptr);
        QWidget& control = *found;
        const QImage shown = renderWidget(control);
        const QColor accent = Color::mumoAccentText.color(control);
        const QList<QAbstractButton*> segments = fields.actionSegments();
        ASSERT_EQ(segments.size(), 3);
        for (int i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(i);
            const QRect area = segments[i]->geometry();
            const int accentPixels
                = area.width() * area.height() - pixelsUnlike(shown, area, accent);
            // The stored action, paste, is the chosen one.
            if (i == 1) {
                EXPECT_TRUE(segments[i]->isChecked());
                EXPECT_GT(accentPixels, area.width() * area.height() / 2);
            } else {
                EXPECT_FALSE(segments[i]->isChecked());
                // Not filled: at most a few pixels of the control's outline come near it.
                EXPECT_LT(accentPixels, area.width() * area.height() / 50);
            }
        }
        EXPECT_FALSE(
            saveImageSnapshot(shown, QStringLiteral("launcher-phrase-action-") + toString(mode))
                .isEmpty());
    }
}

TEST(LauncherCardParamFieldsTest, AnActionForAPhraseWithoutTextStoresTheEmptyText)
{
    LauncherEditorRig rig(editorLayout(3, 2, {editorCard(8, 0, 0, LauncherCardKind::phrase)}));
    rig.page->selectCard(editorCard(8, 0, 0).id);
    rig.page->setPhraseAction(LauncherPhraseAction::copy);
    EXPECT_EQ(rig.store->layout.cards.first().params->text, QString());
    EXPECT_EQ(rig.store->layout.cards.first().params->action, LauncherPhraseAction::copy);
}

TEST(LauncherCardParamFieldsTest, AnAppCardWarnsUntilAnExistingApplicationIsChosen)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(dictateCard.id);
    choose(*rig.form().kindMenu(), 6);
    LauncherCardParamFields* fields = rig.form().paramFields();
    ASSERT_NE(fields->appWarning(), nullptr);
    EXPECT_FALSE(fields->appWarning()->isHidden());
    EXPECT_EQ(fields->appWarning()->text(), QStringLiteral("アプリが見つかりません"));
    EXPECT_FALSE(fields->appPathField()->isEnabled());

    // Cancelled: nothing changes, pending text stays pending.
    rig.page->editLabel(QStringLiteral("エディタ"));
    int asked = 0;
    rig.page->setApplicationChooser([&](QWidget*) {
        ++asked;
        return std::optional<QString>();
    });
    const int saves = rig.store->saves;
    fields->chooseAppButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rig.store->saves, saves);

    QTemporaryFile entry(QDir::tempPath() + QStringLiteral("/エディタ XXXXXX.desktop"));
    ASSERT_TRUE(entry.open());
    rig.page->setApplicationChooser(
        [&](QWidget*) { return std::optional(entry.fileName() + "/"); });
    fields->chooseAppButton()->click();
    const LauncherCard chosen = *rig.stored(dictateCard.id);
    EXPECT_EQ(chosen.label, QStringLiteral("エディタ"));
    EXPECT_EQ(chosen.params->path, QFileInfo(entry.fileName()).absoluteFilePath());
    EXPECT_FALSE(chosen.params->path->contains(u'%'));
    EXPECT_TRUE(rig.form().paramFields()->appWarning()->isHidden());
    // A file that names no application shows its own name.
    EXPECT_EQ(
        rig.form().paramFields()->appPathField()->text(), QFileInfo(entry.fileName()).fileName());
    EXPECT_EQ(rig.form().paramFields()->appPathField()->toolTip(), *chosen.params->path);
}
