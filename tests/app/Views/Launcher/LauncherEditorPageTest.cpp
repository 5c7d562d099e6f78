#include "Views/Launcher/LauncherEditorPage.h"

#include "Dictation/DictationSession.h"
#include "Shell/Launcher/LauncherEditor.h"
#include "Shell/Shell.h"
#include "Shell/UnsavedInput.h"
#include "State/AppState.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorGrid.h"
#include "Views/Launcher/LauncherEditorGridCell.h"

#include "support/LauncherEditorRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const LauncherCard cardA = editorCard(1, 0, 0, LauncherCardKind::dictate, QStringLiteral("あ"));
const LauncherCard cardB = editorCard(2, 1, 0, LauncherCardKind::url, QStringLiteral("ウェブ"));

LauncherLayout twoCards()
{
    LauncherCard b = cardB;
    b.params = LauncherCardParams{};
    b.params->url = QStringLiteral("https://example.com");
    return editorLayout(3, 2, {cardA, b});
}

} // namespace

// ---- The top row ----

TEST(LauncherEditorPageTest, HotkeyLineNamesTheConfiguredKey)
{
    struct Case {
        QString hotkey;
        QString shown;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("開くキー: 未設定（設定で割り当て）")},
        {QStringLiteral("cmd+opt+space"), QStringLiteral("開くキー: Alt+Super+Space")},
        {QStringLiteral("cmd+nosuchkey"), QStringLiteral("NOSUCHKEY")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotkey.toStdString());
        LauncherEditorRig rig(LauncherLayout::defaultLayout(),
            AppStateRig::configWith([&](AppConfig& config) { config.launcherHotkey = c.hotkey; }));
        EXPECT_TRUE(rig.page->hotkeyLabel()->text().contains(c.shown))
            << rig.page->hotkeyLabel()->text().toStdString();
        EXPECT_TRUE(rig.page->hotkeyLabel()->text().startsWith(QStringLiteral("開くキー: ")));
    }
}

TEST(LauncherEditorPageTest, SteppersShowTheGridAndStayInTheirRanges)
{
    LauncherEditorRig rig(twoCards());
    QSpinBox& columns = *rig.page->columnStepper();
    QSpinBox& rows = *rig.page->rowStepper();
    EXPECT_EQ(columns.text(), QStringLiteral("横 3"));
    EXPECT_EQ(rows.text(), QStringLiteral("縦 2"));
    EXPECT_EQ(std::pair(columns.minimum(), columns.maximum()), std::pair(3, 6));
    EXPECT_EQ(std::pair(rows.minimum(), rows.maximum()), std::pair(2, 5));

    columns.stepUp();
    rows.stepUp();
    EXPECT_EQ(std::pair(rig.layout().columns, rig.layout().rows), std::pair(qint64(4), qint64(3)));
    EXPECT_EQ(std::pair(rig.store->layout.columns, rig.store->layout.rows),
        std::pair(qint64(4), qint64(3)));
    EXPECT_EQ(rig.page->grid()->cells().size(), 12);
    // The operation clamps again whatever it is given.
    rig.page->resizeGrid(9, 1);
    EXPECT_EQ(std::pair(rig.layout().columns, rig.layout().rows), std::pair(qint64(6), qint64(2)));
    EXPECT_EQ(columns.value(), 6);
    EXPECT_EQ(rows.value(), 2);
}

// A number typed into a stepper counts once Return confirms it; until then a refresh of the
// page for something else (the window's size remembered, a dictation's phase) leaves it, and
// only a grid size changed elsewhere replaces it.
TEST(LauncherEditorPageTest, ATypedSizeOutlivesRefreshesForOtherChanges)
{
    LauncherEditorRig rig(twoCards());
    ASSERT_TRUE(rig.showActive());
    QSpinBox& columns = *rig.page->columnStepper();
    QLineEdit& field = *columns.findChild<QLineEdit*>();
    columns.setFocus();
    field.selectAll();
    // Until confirmed the quit question names it.
    const auto typed = [&rig] {
        return rig.state().shell().unsavedInputs().contains(UnsavedInput::launcherGridSize);
    };
    EXPECT_FALSE(typed());
    QTest::keyClicks(&field, QStringLiteral("5"));
    ASSERT_EQ(columns.text(), QStringLiteral("横 5"));
    EXPECT_TRUE(typed());

    AppConfig config = rig.state().config();
    config.mainWindowSize = StoredWindowSize{900, 700};
    rig.state().setConfig(config);
    // A dictation's result shows, and its phase ends a moment later.
    rig.state().dictation().enterPhase(AppPhase::done(rig.state().now() + 3));
    rig.state().dictation().enterPhase(AppPhase::idle());
    EXPECT_EQ(columns.text(), QStringLiteral("横 5"));
    EXPECT_EQ(rig.layout().columns, 3);
    EXPECT_TRUE(typed());

    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(rig.layout().columns, 5);
    EXPECT_EQ(rig.store->layout.columns, 5);
    EXPECT_FALSE(typed());

    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("4"));
    LauncherLayout resized = rig.layout();
    resized.columns = 6;
    rig.launcher().persistLauncherLayout(resized);
    EXPECT_EQ(columns.text(), QStringLiteral("横 6"));
    EXPECT_FALSE(typed());
}

TEST(LauncherEditorPageTest, StepButtonsAreLargeEnoughToHit)
{
    LauncherEditorRig rig(twoCards());
    rig.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.window));
    for (QSpinBox* box : {rig.page->columnStepper(), rig.page->rowStepper()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.buttonSymbols = box->buttonSymbols();
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect up
            = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
        const QRect down = box->style()->subControlRect(
            QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, box);
        for (const QRect& button : {up, down}) {
            EXPECT_GE(button.height(), 20);
            EXPECT_GE(button.width(), 20);
            EXPECT_TRUE(box->rect().contains(button));
        }
        EXPECT_FALSE(up.intersects(down));
        // The text keeps its room beside them.
        const QRect field = box->style()->subControlRect(
            QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box);
        EXPECT_FALSE(field.intersects(up) || field.intersects(down));
        EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->text()));

        // A click anywhere on a button steps.
        const int before = box->value();
        QTest::mouseClick(box, Qt::LeftButton, {}, up.topLeft() + QPoint(2, 2));
        EXPECT_EQ(box->value(), before + 1);
        QTest::mouseClick(box, Qt::LeftButton, {}, down.bottomRight() - QPoint(2, 2));
        EXPECT_EQ(box->value(), before);
    }
    EXPECT_FALSE(saveWidgetSnapshot(
        *rig.page->columnStepper()->parentWidget(), QStringLiteral("launcher-editor-steppers"))
                     .isEmpty());
}

TEST(LauncherEditorPageTest, ShrinkingKeepsEveryCardAndCountsTheHiddenOnes)
{
    QList<LauncherCard> cards;
    for (int i = 0; i < 30; i += 4)
        cards.append(editorCard(i + 1, i % 6, i / 6));
    LauncherEditorRig rig(editorLayout(6, 5, cards));
    EXPECT_TRUE(rig.page->hiddenBadge()->isHidden());
    const QString selected = cards.first().id;
    rig.page->selectCard(selected);

    rig.page->resizeGrid(3, 2);
    EXPECT_EQ(rig.store->layout.cards.size(), cards.size());
    const qsizetype hidden = LauncherEditor::hiddenCount(rig.layout());
    EXPECT_EQ(hidden, 6);
    EXPECT_FALSE(rig.page->hiddenBadge()->isHidden());
    EXPECT_TRUE(
        rig.page->hiddenBadge()->findChild<MumoText*>()->text() == QStringLiteral("非表示 6 枚"));
    // The card at the top left stays inside and stays selected.
    EXPECT_EQ(rig.page->selectedCardID(), selected);

    rig.page->resizeGrid(6, 5);
    EXPECT_TRUE(rig.page->hiddenBadge()->isHidden());
    EXPECT_EQ(rig.layout().cards, cards);
}

TEST(LauncherEditorPageTest, ShrinkingAwayTheSelectedCardEndsTheSelection)
{
    LauncherEditorRig rig(
        editorLayout(6, 5, {editorCard(1, 5, 4, LauncherCardKind::dictate, QStringLiteral("端"))}));
    rig.page->selectCard(editorCard(1, 5, 4).id);
    EXPECT_EQ(rig.page->labelDraft(), QStringLiteral("端"));
    rig.page->resizeGrid(3, 2);
    EXPECT_EQ(rig.page->selectedCardID(), std::nullopt);
    EXPECT_EQ(rig.page->labelDraft(), QString());
    EXPECT_TRUE(rig.form().showsHint());
}

TEST(LauncherEditorPageTest, PreviewIsOffWhileRecordingAndFlushesBeforeOpening)
{
    LauncherEditorRig rig(twoCards());
    rig.page->selectCard(cardA.id);
    rig.page->editLabel(QStringLiteral("見る前"));
    rig.page->previewButton()->click();
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("見る前"));
    EXPECT_TRUE(rig.launcher().isLauncherVisible());
    rig.page->previewButton()->click();
    EXPECT_FALSE(rig.launcher().isLauncherVisible());

    ASSERT_TRUE(rig.rig.startRecording());
    EXPECT_FALSE(rig.page->previewButton()->isEnabled());
}

TEST(LauncherEditorPageTest, SaveErrorShowsUntilTheNextSaveSucceeds)
{
    LauncherEditorRig rig(twoCards());
    EXPECT_TRUE(rig.page->saveErrorLine()->isHidden());
    rig.store->failure = QStringLiteral("disk full");
    rig.page->addCard(2, 1);
    EXPECT_FALSE(rig.page->saveErrorLine()->isHidden());
    EXPECT_TRUE(
        rig.page->saveErrorLine()->text().startsWith(QStringLiteral("保存できませんでした: ")));
    // The edit stays on screen.
    EXPECT_TRUE(rig.cell(5)->card().has_value());
    rig.store->failure.reset();
    rig.page->resizeGrid(4, 2);
    EXPECT_TRUE(rig.page->saveErrorLine()->isHidden());
}

// ---- Selection and drafts ----

TEST(LauncherEditorPageTest, EachPageStartsWithNoSelectionAndTheWholeCatalogue)
{
    LauncherEditorRig rig(twoCards());
    EXPECT_EQ(rig.page->selectedCardID(), std::nullopt);
    EXPECT_EQ(rig.page->draggedCardID(), std::nullopt);
    EXPECT_EQ(rig.page->symbolCategory(), QStringLiteral("すべて"));
    EXPECT_EQ(rig.page->focusedField(), std::nullopt);
    EXPECT_TRUE(rig.form().showsHint());
    EXPECT_EQ(rig.store->saves, 0);
}

TEST(LauncherEditorPageTest, SelectingLoadsTheStoredTextsNotTheDisplayedOnes)
{
    LauncherCard unlabelled = editorCard(3, 2, 0, LauncherCardKind::phrase);
    unlabelled.params = LauncherCardParams{};
    unlabelled.params->text = QStringLiteral("いつもお世話になっております");
    LauncherLayout layout = twoCards();
    layout.cards.append(unlabelled);
    LauncherEditorRig rig(layout);

    rig.page->selectCard(cardB.id);
    EXPECT_EQ(rig.page->labelDraft(), QStringLiteral("ウェブ"));
    EXPECT_EQ(rig.page->urlDraft(), QStringLiteral("https://example.com"));
    EXPECT_EQ(rig.page->phraseDraft(), QString());
    rig.page->selectCard(unlabelled.id);
    EXPECT_EQ(rig.page->labelDraft(), QString());
    EXPECT_EQ(rig.page->urlDraft(), QString());
    EXPECT_EQ(rig.page->phraseDraft(), QStringLiteral("いつもお世話になっております"));
}

// Every structural change and every selection change saves the label typed before it, so
// the saves come in the order the user made the changes.
TEST(LauncherEditorPageTest, APendingLabelIsSavedBeforeTheNextChange)
{
    struct Case {
        const char* name;
        std::function<void(LauncherEditorRig&)> change;
        // Saves after the label's: none when the change itself stores nothing.
        int laterSaves;
    };
    const Case cases[] = {
        {"kind", [](LauncherEditorRig& r) { r.page->changeKind(LauncherCardKind::edit); }, 1},
        {"colour", [](LauncherEditorRig& r) { r.page->setColor(LauncherCardColor::green); }, 1},
        {"symbol", [](LauncherEditorRig& r) { r.page->setSymbol(QStringLiteral("star.fill")); }, 1},
        {"delete", [](LauncherEditorRig& r) { r.page->deleteCard(); }, 1},
        {"selection", [](LauncherEditorRig& r) { r.page->selectCard(cardB.id); }, 0},
        {"resize", [](LauncherEditorRig& r) { r.page->resizeGrid(4, 2); }, 1},
        {"add", [](LauncherEditorRig& r) { r.page->addCard(2, 1); }, 1},
        {"move", [](LauncherEditorRig& r) { r.page->moveCard(cardA.id, 2, 1); }, 1},
        {"hide", [](LauncherEditorRig& r) { r.page->hide(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherEditorRig rig(twoCards());
        rig.window.show();
        rig.page->selectCard(cardA.id);
        EXPECT_EQ(rig.page->editLabel(QStringLiteral("新しい名前")), QStringLiteral("新しい名前"));
        EXPECT_EQ(rig.store->saves, 0);

        c.change(rig);
        ASSERT_EQ(rig.store->history.size(), 1 + c.laterSaves);
        const LauncherLayout& first = rig.store->history.first();
        EXPECT_EQ(first.cards.first().label, QStringLiteral("新しい名前"));
        EXPECT_EQ(first.cards.first().kind, LauncherCardKind(LauncherCardKind::dictate));
        EXPECT_EQ(first.cards.first().color, LauncherCardColor::blue);
        EXPECT_EQ(first.cards.size(), 2);
        // Nothing left for the timer to bring back over the change.
        rig.timers.advance(1);
        EXPECT_EQ(rig.store->history.size(), 1 + c.laterSaves);
    }
}

TEST(LauncherEditorPageTest, ClickingTheSelectedCardAgainKeepsThePendingLabelPending)
{
    LauncherEditorRig rig(twoCards());
    rig.window.show();
    QTest::mouseClick(rig.cell(0), Qt::LeftButton);
    rig.page->editLabel(QStringLiteral("まだ"));
    QTest::mouseClick(rig.cell(0), Qt::LeftButton);
    EXPECT_EQ(rig.store->saves, 0);
    QTest::mouseClick(rig.cell(1), Qt::LeftButton);
    EXPECT_EQ(rig.page->selectedCardID(), cardB.id);
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("まだ"));
    EXPECT_EQ(rig.stored(cardB.id)->label, QStringLiteral("ウェブ"));
}

TEST(LauncherEditorPageTest, TheLabelIsSavedHalfASecondAfterTheLastKeystroke)
{
    LauncherEditorRig rig(twoCards());
    ASSERT_TRUE(rig.showActive());
    QTest::mouseClick(rig.cell(0), Qt::LeftButton);
    QLineEdit& field = *rig.form().labelField();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    EXPECT_EQ(rig.page->focusedField(), LauncherEditorFocusedField::label);
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("abc"));
    rig.timers.advance(0.4);
    QTest::keyClicks(&field, QStringLiteral("d"));
    rig.timers.advance(0.4);
    EXPECT_EQ(rig.store->saves, 0);
    rig.timers.advance(0.1);
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("abcd"));
    // While the field has the focus the saved layout does not reload the draft.
    EXPECT_EQ(field.text(), QStringLiteral("abcd"));

    QTest::keyClicks(&field, QStringLiteral("e"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("abcde"));

    // Leaving the field saves at once.
    QTest::keyClicks(&field, QStringLiteral("f"));
    rig.form().kindMenu()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.hasFocus(); }));
    EXPECT_EQ(rig.page->focusedField(), std::nullopt);
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("abcdef"));
}

TEST(LauncherEditorPageTest, TheLabelKeepsTwelveCharactersOfCommittedTextOnly)
{
    LauncherEditorRig rig(twoCards());
    ASSERT_TRUE(rig.showActive());
    rig.page->selectCard(cardA.id);
    QLineEdit& field = *rig.form().labelField();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(rig.page->labelDraft(), QString());

    // Fifteen characters still being composed are not cut, nor stored.
    const QString fifteen = QStringLiteral("にほんごのぶんしょうをにゅうりょ");
    QInputMethodEvent composing(fifteen, {});
    QCoreApplication::sendEvent(&field, &composing);
    EXPECT_EQ(rig.page->labelDraft(), QString());
    EXPECT_EQ(field.text(), QString());

    QInputMethodEvent commit;
    commit.setCommitString(fifteen);
    QCoreApplication::sendEvent(&field, &commit);
    EXPECT_EQ(field.text(), fifteen.left(12));
    EXPECT_EQ(rig.page->labelDraft(), fifteen.left(12));
    // Characters as the user sees them: a flag is two code points, four code units.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QString flags;
    for (int i = 0; i < 15; ++i)
        flags += QStringLiteral("🇯🇵");
    QInputMethodEvent flagsTyped;
    flagsTyped.setCommitString(flags);
    QCoreApplication::sendEvent(&field, &flagsTyped);
    EXPECT_EQ(rig.page->labelDraft(), flags.left(48));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(rig.stored(cardA.id)->label, flags.left(48));
}

TEST(LauncherEditorPageTest, ALayoutChangeReloadsTheDraftsOnlyWithoutFocus)
{
    LauncherEditorRig rig(twoCards());
    rig.page->selectCard(cardA.id);
    // A change the page did not make (another writer of the layout, say).
    LauncherLayout changed = rig.layout();
    changed.cards[0].label = QStringLiteral("外から");
    rig.launcher().persistLauncherLayout(changed);
    EXPECT_EQ(rig.page->labelDraft(), QStringLiteral("外から"));

    ASSERT_TRUE(rig.showActive());
    QLineEdit& field = *rig.form().labelField();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    changed.cards[0].label = QStringLiteral("もう一度");
    rig.launcher().persistLauncherLayout(changed);
    EXPECT_EQ(rig.page->labelDraft(), QStringLiteral("外から"));
    EXPECT_EQ(field.text(), QStringLiteral("外から"));
}

TEST(LauncherEditorPageTest, ASelectedCardThatLeavesTheGridIsDeselected)
{
    LauncherEditorRig rig(twoCards());
    rig.page->selectCard(cardB.id);
    LauncherLayout changed = rig.layout();
    changed.cards[1].col = 5;
    rig.launcher().persistLauncherLayout(changed);
    EXPECT_EQ(rig.page->selectedCardID(), std::nullopt);
    EXPECT_EQ(rig.page->urlDraft(), QString());
    EXPECT_TRUE(rig.form().showsHint());
}
