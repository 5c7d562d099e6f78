#include "Views/Launcher/LauncherEditorForm.h"

#include "Settings/Launcher/LauncherSymbols.h"
#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherColorChip.h"
#include "Views/Launcher/LauncherFormPreviewCard.h"
#include "Views/Launcher/LauncherSymbolGrid.h"
#include "Views/Launcher/LauncherSymbolPicker.h"
#include "Views/MainWindow/MainWindow.h"

#include "Shell/Shell.h"
#include "support/LauncherEditorRig.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

// ---- The two states of the form ----

TEST(LauncherEditorFormTest, WithoutACardOnlyTheHintShows)
{
    LauncherEditorRig rig(everyKind());
    EXPECT_TRUE(rig.form().showsHint());
    EXPECT_EQ(rig.form().preview(), nullptr);
    EXPECT_EQ(rig.form().findChildren<QComboBox*>().size(), 0);
    EXPECT_EQ(rig.form().findChild<MumoText*>()->text(), LauncherEditorForm::hintText());
    EXPECT_EQ(LauncherEditorForm::hintText(),
        QStringLiteral("カードを選ぶか、空きマスをクリックして追加"));

    rig.page->selectCard(dictateCard.id);
    EXPECT_FALSE(rig.form().showsHint());
    QStringList titles;
    for (MumoText* title : rig.form().findChildren<MumoText*>(QStringLiteral("formRowTitle")))
        titles.append(title->text());
    EXPECT_EQ(titles, QStringList({"種類", "ラベル", "アイコン", "色"}));
    rig.page->selectCard(phraseCard.id);
    titles.clear();
    for (MumoText* title : rig.form().findChildren<MumoText*>(QStringLiteral("formRowTitle")))
        titles.append(title->text());
    EXPECT_EQ(titles, QStringList({"種類", "ラベル", "アイコン", "色", "本文", "動作"}));
}

TEST(LauncherEditorFormTest, PreviewFollowsTheLabelBeingTyped)
{
    LauncherCard stored = dictateCard;
    stored.label = QStringLiteral("一二三四五六七八九十壱弐参");
    LauncherEditorRig rig(editorLayout(3, 2, {stored}));
    rig.page->selectCard(stored.id);
    LauncherFormPreviewCard& preview = *rig.form().preview();
    EXPECT_EQ(preview.size(), QSize(120, 120));
    EXPECT_EQ(preview.face().keyText, QStringLiteral("1"));
    // The stored text whole in the field, cut with "…" on the card.
    EXPECT_EQ(rig.form().labelField()->text(), stored.label);
    EXPECT_EQ(preview.card().displayLabel(), stored.label.left(12) + QStringLiteral("…"));

    rig.page->editLabel(QString());
    EXPECT_EQ(rig.form().preview()->card().displayLabel(), QStringLiteral("音声入力"));
    EXPECT_EQ(rig.form().labelField()->placeholderText(), QStringLiteral("音声入力"));
    EXPECT_EQ(rig.stored(stored.id)->label, stored.label);
    rig.timers.advance(0.5);
    EXPECT_EQ(rig.stored(stored.id)->label, QString());
}

TEST(LauncherEditorFormTest, PreviewWrapsALongLabelOnTwoLinesAtMost)
{
    LauncherCard wide = dictateCard;
    wide.label = QStringLiteral("WWWWWWWWWWWW");
    LauncherEditorRig rig(editorLayout(3, 2, {wide}));
    rig.page->selectCard(wide.id);
    const QStringList lines = rig.form().preview()->face().labelLinesDrawn(*rig.form().preview());
    EXPECT_LE(lines.size(), 2);
    EXPECT_GE(lines.size(), 1);
}

TEST(LauncherEditorFormTest, AnUnknownKindIsKeptButNeverChosen)
{
    LauncherCard stranger = editorCard(7, 0, 0, LauncherCardKind::fromRaw(QStringLiteral("timer")));
    stranger.color = LauncherCardColor::purple;
    LauncherEditorRig rig(editorLayout(3, 2, {stranger}));
    rig.page->selectCard(stranger.id);
    QComboBox& menu = *rig.form().kindMenu();
    EXPECT_EQ(menu.currentText(), QStringLiteral("（この版では使えません: timer）"));
    EXPECT_EQ(menu.count(), 10);
    auto* model = qobject_cast<QStandardItemModel*>(menu.model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_EQ(
        menu.itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    EXPECT_EQ(menuTexts(menu).mid(2),
        QStringList({"音声入力", "選択編集", "カスタム文字起こし", "ファイル起こしを開く",
            "URL を開く", "フレーズ", "アプリを開く", "スクリーンショット"}));
    EXPECT_EQ(rig.form().labelField()->placeholderText(), QStringLiteral("不明"));
    const LauncherCardFace face = rig.form().preview()->face();
    EXPECT_TRUE(face.card.isUnknown());

    choose(menu, 2);
    const LauncherCard changed = *rig.stored(stranger.id);
    EXPECT_EQ(changed.kind, LauncherCardKind(LauncherCardKind::dictate));
    EXPECT_EQ(changed.params, std::nullopt);
    EXPECT_EQ(changed.color, LauncherCardColor::purple);
    EXPECT_EQ(rig.form().kindMenu()->count(), 8);
    EXPECT_EQ(rig.form().kindMenu()->currentText(), QStringLiteral("音声入力"));
}

TEST(LauncherEditorFormTest, ChangingTheKindResetsParamsAndReloadsTheDrafts)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(urlCard.id);
    EXPECT_EQ(rig.form().paramFields()->urlField()->text(), QStringLiteral("https://example.com"));
    choose(*rig.form().kindMenu(), 5);
    const LauncherCard phrase = *rig.stored(urlCard.id);
    EXPECT_EQ(phrase.kind, LauncherCardKind(LauncherCardKind::phrase));
    EXPECT_FALSE(phrase.params && phrase.params->url);
    EXPECT_EQ(rig.page->urlDraft(), QString());
    EXPECT_EQ(rig.page->phraseDraft(), QString());
    ASSERT_NE(rig.form().paramFields()->phraseEditor(), nullptr);
    EXPECT_EQ(rig.form().paramFields()->urlField(), nullptr);

    // A default icon follows the kind.
    rig.page->selectCard(dictateCard.id);
    choose(*rig.form().kindMenu(), 4);
    EXPECT_EQ(rig.stored(dictateCard.id)->symbol, QStringLiteral("globe"));
}

TEST(LauncherEditorFormTest, ColourChipsRingTheStoredColourAndSaveAtOnce)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(dictateCard.id);
    const QList<LauncherColorChip*>& chips = rig.form().colorChips();
    ASSERT_EQ(chips.size(), 6);
    QStringList ringed;
    for (LauncherColorChip* chip : chips) {
        if (chip->isRinged())
            ringed.append(chip->objectName());
    }
    EXPECT_EQ(ringed, QStringList({"colorChip-blue"}));

    chips.at(2)->click();
    EXPECT_EQ(rig.stored(dictateCard.id)->color, LauncherCardColor::green);
    EXPECT_TRUE(rig.form().colorChips().at(2)->isRinged());
    EXPECT_FALSE(rig.form().colorChips().at(1)->isRinged());
    // The same colour again writes the same layout once more.
    const int saves = rig.store->saves;
    rig.form().colorChips().at(2)->click();
    EXPECT_EQ(rig.store->saves, saves + 1);
}

TEST(LauncherEditorFormTest, DeletingEndsTheSelectionAtOnce)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(urlCard.id);
    static_cast<QAbstractButton*>(rig.form().deleteButton())->click();
    EXPECT_FALSE(rig.stored(urlCard.id).has_value());
    EXPECT_EQ(rig.page->selectedCardID(), std::nullopt);
    EXPECT_TRUE(rig.form().showsHint());
    EXPECT_FALSE(rig.cell(1)->card().has_value());
}

// ---- The symbol picker ----

TEST(LauncherEditorFormTest, SearchingFiltersTheWholeCatalogueWhateverTheCategory)
{
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(dictateCard.id);
    LauncherSymbolPicker& picker = *rig.form().symbolPicker();
    EXPECT_EQ(picker.grid()->symbols(), LauncherSymbols::all());
    choose(*picker.categoryMenu(), picker.categoryMenu()->findText(QStringLiteral("Web・通信")));
    EXPECT_EQ(rig.page->symbolCategory(), QStringLiteral("Web・通信"));
    EXPECT_EQ(picker.grid()->symbols().first(), QStringLiteral("globe"));

    struct Case {
        QString search;
        QStringList shown;
    };
    const Case cases[] = {
        {QStringLiteral("MIC"), {"mic.fill", "mic.circle.fill"}},
        {QStringLiteral("star"),
            {"wand.and.stars", "star.fill", "star.circle.fill", "moon.stars.fill"}},
        {QStringLiteral(" "), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        picker.searchField()->setText(c.search);
        EXPECT_EQ(rig.form().symbolPicker()->grid()->symbols(), c.shown);
        EXPECT_FALSE(rig.form().symbolPicker()->categoryMenu()->isEnabled());
    }
    picker.searchField()->clear();
    EXPECT_TRUE(picker.categoryMenu()->isEnabled());
    EXPECT_EQ(picker.categoryMenu()->currentText(), QStringLiteral("Web・通信"));
    EXPECT_EQ(picker.grid()->symbols().first(), QStringLiteral("globe"));
    // The filter belongs to the page, not to the card.
    rig.page->selectCard(urlCard.id);
    EXPECT_EQ(
        rig.form().symbolPicker()->categoryMenu()->currentText(), QStringLiteral("Web・通信"));
}

TEST(LauncherEditorFormTest, ChoosingASymbolStoresItAfterThePendingLabel)
{
    LauncherCard odd = dictateCard;
    odd.symbol = QStringLiteral("not.in.catalogue");
    LauncherEditorRig rig(editorLayout(3, 2, {odd}));
    rig.window.show();
    rig.page->selectCard(odd.id);
    LauncherSymbolPicker& picker = *rig.form().symbolPicker();
    EXPECT_FALSE(picker.currentSymbolBox()->isHidden());
    EXPECT_EQ(picker.currentSymbolText()->text(), QStringLiteral("現在: not.in.catalogue"));
    EXPECT_EQ(rig.form().preview()->card().displaySymbol(), LauncherSymbols::placeholder());

    rig.page->editLabel(QStringLiteral("先に"));
    LauncherSymbolGrid& grid = *picker.grid();
    const qsizetype star = grid.symbols().indexOf(QStringLiteral("star.fill"));
    ASSERT_GE(star, 0);
    picker.scroller()->ensureVisible(
        grid.cellRect(star).center().x(), grid.cellRect(star).center().y());
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(star).center());
    ASSERT_EQ(rig.store->history.size(), 2);
    EXPECT_EQ(rig.store->history.at(0).cards.first().label, QStringLiteral("先に"));
    EXPECT_EQ(rig.store->history.at(0).cards.first().symbol, QStringLiteral("not.in.catalogue"));
    EXPECT_EQ(rig.store->history.at(1).cards.first().symbol, QStringLiteral("star.fill"));
    EXPECT_TRUE(rig.form().symbolPicker()->currentSymbolBox()->isHidden());
    EXPECT_EQ(rig.form().symbolPicker()->grid()->current(), QStringLiteral("star.fill"));
}

// ---- Fitting the main window ----

// Every control of the widest form (a phrase card's) lies whole inside the form's viewport, and
// the ten symbol columns inside the picker's, beside the smallest and the largest grids.
TEST(LauncherEditorFormTest, FormFitsBesideTheGridAtTheWindowsMinimumWidth)
{
    for (const auto& [columns, rows] : {std::pair{3, 2}, std::pair{6, 5}}) {
        SCOPED_TRACE(testing::Message() << columns << "x" << rows);
        LauncherEditorRig rig(editorLayout(columns, rows, {dictateCard, phraseCard}));
        rig.state().shell().selectPage(MainPage::launcher);
        MainWindow window(rig.state());
        window.resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* page = qobject_cast<LauncherEditorPage*>(window.page());
        ASSERT_NE(page, nullptr);
        page->selectCard(phraseCard.id);
        auto* scroller = page->findChild<QScrollArea*>(QStringLiteral("launcherFormScroller"));
        ASSERT_NE(scroller, nullptr);
        QWidget* viewport = scroller->viewport();
        LauncherEditorForm& form = *page->form();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && form.width() > 0; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        EXPECT_LE(form.minimumSizeHint().width(), viewport->width());
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
        for (QWidget* each : form.findChildren<QWidget*>()) {
            if (!each->isVisibleTo(&form))
                continue;
            const QRect box(each->mapTo(viewport, QPoint(0, 0)), each->size());
            EXPECT_GE(box.left(), 0) << each->objectName().toStdString();
            EXPECT_LE(box.right(), viewport->width() - 1) << each->objectName().toStdString();
        }
        LauncherSymbolPicker& picker = *form.symbolPicker();
        EXPECT_EQ(picker.grid()->width(),
            LauncherSymbolGrid::columns * LauncherSymbolGrid::cellSide
                + (LauncherSymbolGrid::columns - 1) * LauncherSymbolGrid::spacing);
        EXPECT_LE(picker.grid()->mapTo(picker.scroller()->viewport(), QPoint(0, 0)).x()
                + picker.grid()->width(),
            picker.scroller()->viewport()->width());
    }
}

// ---- Pictures ----

TEST(LauncherEditorFormTest, PageSnapshotsWithACardSelected)
{
    LauncherCard long12 = editorCard(
        9, 2, 1, LauncherCardKind::phrase, QStringLiteral("定型文をコピーして貼り付け"));
    long12.color = LauncherCardColor::yellow;
    long12.params = LauncherCardParams{};
    long12.params->text = QString();
    LauncherLayout layout = everyKind();
    layout.cards.append(long12);
    layout.cards.append(editorCard(10, 3, 0, LauncherCardKind::dictate));
    LauncherEditorRig rig(layout);
    showPageInBothAppearances(
        rig.state(), MainPage::launcher, "launcher-editor-page", [&](QWidget& shown) {
            auto* page = qobject_cast<LauncherEditorPage*>(&shown);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(page->hiddenBadge()->isHidden());
            page->selectCard(long12.id);
            EXPECT_FALSE(page->form()->showsHint());
        });
    showPageInBothAppearances(
        rig.state(), MainPage::launcher, "launcher-editor-page-unknown", [&](QWidget& shown) {
            auto* page = qobject_cast<LauncherEditorPage*>(&shown);
            ASSERT_NE(page, nullptr);
            LauncherLayout changed = rig.layout();
            changed.cards[0].kind = LauncherCardKind::fromRaw(QStringLiteral("timer"));
            changed.cards[0].symbol = QStringLiteral("not.in.catalogue");
            rig.launcher().persistLauncherLayout(changed);
            page->selectCard(dictateCard.id);
        });
}

// The kind list is a window of its own: it opens in the page's appearance, not the toolkit's
// light menu palette.
TEST(LauncherEditorFormTest, TheKindListOpensInThePagesAppearance)
{
    LauncherEditorRig rig(everyKind());
    showPageInBothAppearances(
        rig.state(), MainPage::launcher, "launcher-editor-kind-list", [&](QWidget& shown) {
            auto* page = qobject_cast<LauncherEditorPage*>(&shown);
            ASSERT_NE(page, nullptr);
            page->selectCard(dictateCard.id);
            QComboBox* kinds = page->form()->kindMenu();
            kinds->showPopup();
            QWidget* list = kinds->view()->window();
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
            const QImage shot = list->grab().toImage();
            qint64 lightness = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    lightness += shot.pixelColor(x, y).lightness();
            }
            lightness /= std::max<qint64>(1, qint64(shot.width()) * shot.height());
            const bool dark = isDarkAppearance(shown);
            if (dark)
                EXPECT_LT(lightness, 80);
            else
                EXPECT_GT(lightness, 180);
            saveWidgetSnapshot(*list,
                QStringLiteral("launcher-editor-kind-list-open-")
                    + QLatin1String(dark ? "dark" : "light"));
            kinds->hidePopup();
        });
}

TEST(LauncherEditorFormTest, PageSnapshotWithTheLargestGrid)
{
    LauncherCard wide = withParams(editorCard(11, 5, 4, LauncherCardKind::phrase,
                                       QStringLiteral("定型文をコピーして貼り付け")),
        [](LauncherCardParams& p) { p.action = LauncherPhraseAction::copyAndPaste; });
    LauncherEditorRig rig(editorLayout(6, 5, {dictateCard, urlCard, phraseCard, wide}));
    showPageInBothAppearances(
        rig.state(), MainPage::launcher, "launcher-editor-page-6x5", [&](QWidget& shown) {
            auto* page = qobject_cast<LauncherEditorPage*>(&shown);
            ASSERT_NE(page, nullptr);
            page->selectCard(wide.id);
            EXPECT_FALSE(page->form()->showsHint());
        });
}
