#include "Views/Launcher/LauncherEditorGrid.h"

#include "Shell/Launcher/LauncherEditor.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Launcher/LauncherEditorCardVisual.h"
#include "Views/Launcher/LauncherEditorGridCell.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/Launcher/LauncherPalette.h"

#include "support/LauncherEditorRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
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

// Drops `data` on `cell` as the platform would; returns whether the drop was taken.
bool dropOn(LauncherEditorGridCell& cell, QMimeData& data)
{
    const QPointF centre(cell.width() / 2.0, cell.height() / 2.0);
    QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cell, &enter);
    QDropEvent drop(centre, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cell, &drop);
    return drop.isAccepted();
}

bool dropText(LauncherEditorGridCell& cell, const QString& text)
{
    QMimeData data;
    data.setText(text);
    return dropOn(cell, data);
}

} // namespace

// ---- The grid ----

TEST(LauncherEditorGridTest, GridHasACellPerPositionWithThePanelsKeys)
{
    struct Case {
        qint64 columns, rows;
        QSize box;
        QString keys;
    };
    const Case cases[] = {
        {3, 2, {228, 158}, QStringLiteral("123456")},
        {6, 5, {438, 368}, QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTU")},
    };
    for (const Case& c : cases) {
        LauncherEditorRig rig(editorLayout(c.columns, c.rows, {}));
        QString keys;
        for (LauncherEditorGridCell* cell : rig.page->grid()->cells())
            keys += cell->keyText();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(rig.page->grid()->size(), c.box);
        EXPECT_LE(c.box.width(), LauncherEditorPage::gridColumnWidth);
    }
}

TEST(LauncherEditorGridTest, CardsOutsideTheGridAreInNoCell)
{
    LauncherEditorRig rig(editorLayout(3, 2, {cardA, editorCard(9, 4, 0)}));
    int shown = 0;
    for (LauncherEditorGridCell* cell : rig.page->grid()->cells())
        shown += cell->card().has_value();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(rig.page->hiddenBadge()->isHidden());
}

TEST(LauncherEditorGridTest, ClickingAnEmptyCellAddsADictateCardAndSelectsIt)
{
    LauncherEditorRig rig(twoCards());
    rig.window.show();
    QTest::mouseClick(rig.cell(4), Qt::LeftButton);
    ASSERT_EQ(rig.store->layout.cards.size(), 3);
    const LauncherCard added = rig.store->layout.cards.last();
    EXPECT_EQ(std::pair(added.col, added.row), std::pair(qint64(1), qint64(1)));
    EXPECT_EQ(added.kind, LauncherCardKind(LauncherCardKind::dictate));
    EXPECT_EQ(added.color, LauncherCardColor::coral);
    EXPECT_EQ(rig.page->selectedCardID(), added.id);
    EXPECT_EQ(rig.page->labelDraft(), QString());
    EXPECT_EQ(rig.page->urlDraft(), QString());
    EXPECT_EQ(rig.page->phraseDraft(), QString());

    const LauncherEditorCardVisual visual = rig.cell(4)->visual();
    EXPECT_EQ(visual.card.displaySymbol(), QStringLiteral("mic.fill"));
    EXPECT_EQ(visual.card.displayLabel(), QStringLiteral("音声入力"));
    EXPECT_EQ(visual.cardColor(), LauncherPalette::coral);
    EXPECT_EQ(
        visual.outline(), (LauncherEditorCardVisual::Outline{LauncherPalette::white(0.7), 1.5}));
}

TEST(LauncherEditorGridTest, MovingSwapsOrFillsAndKeepsTheSelection)
{
    struct Case {
        const char* name;
        QString id;
        qint64 col, row;
        bool changed;
    };
    const Case cases[] = {
        {"to an empty cell", cardA.id, 2, 1, true},
        {"onto another card", cardA.id, 1, 0, true},
        {"onto its own cell", cardA.id, 0, 0, false},
        {"outside the grid", cardA.id, 3, 0, false},
        {"a foreign text", QStringLiteral("DROP TABLE cards"), 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherEditorRig rig(twoCards());
        rig.page->selectCard(cardA.id);
        rig.page->setDraggedCardID(cardA.id);
        const LauncherLayout before = rig.layout();
        EXPECT_EQ(rig.page->moveCard(c.id, c.col, c.row), c.changed);
        EXPECT_EQ(rig.page->draggedCardID(), std::nullopt);
        EXPECT_EQ(rig.page->selectedCardID(), cardA.id);
        if (!c.changed) {
            EXPECT_EQ(rig.layout(), before);
            continue;
        }
        const std::optional<LauncherCard> moved = rig.stored(cardA.id);
        EXPECT_EQ(std::pair(moved->col, moved->row), std::pair(c.col, c.row));
        if (c.col == 1) {
            EXPECT_EQ(std::pair(rig.stored(cardB.id)->col, rig.stored(cardB.id)->row),
                std::pair(qint64(0), qint64(0)));
        }
        const int index = int(c.row * 3 + c.col);
        EXPECT_TRUE(rig.cell(index)->isSelected());
    }
}

TEST(LauncherEditorGridTest, APendingLabelSavedByAnOwnCellDropCountsAsAChange)
{
    LauncherEditorRig rig(twoCards());
    rig.page->selectCard(cardA.id);
    rig.page->editLabel(QStringLiteral("落とす前"));
    EXPECT_TRUE(rig.page->moveCard(cardA.id, 0, 0));
    EXPECT_EQ(rig.stored(cardA.id)->label, QStringLiteral("落とす前"));
}

TEST(LauncherEditorGridTest, DroppedTextReachesTheCellsMove)
{
    LauncherEditorRig rig(twoCards());
    rig.page->setDraggedCardID(cardA.id);
    EXPECT_TRUE(rig.cell(0)->isDragging());
    EXPECT_EQ(rig.cell(0)->visual().outline().color.alpha(), 0);

    EXPECT_TRUE(dropText(*rig.cell(5), cardA.id));
    EXPECT_EQ(std::pair(rig.stored(cardA.id)->col, rig.stored(cardA.id)->row),
        std::pair(qint64(2), qint64(1)));
    EXPECT_EQ(rig.page->draggedCardID(), std::nullopt);
    EXPECT_FALSE(rig.cell(5)->isDragging());
    EXPECT_FALSE(rig.cell(5)->isDropTargeted());

    // Swapping by drop, onto the card at the top middle.
    EXPECT_TRUE(dropText(*rig.cell(1), cardA.id));
    EXPECT_EQ(rig.stored(cardB.id)->col, 2);
    // Its own cell, a foreign text: refused, the layout as it was.
    const LauncherLayout before = rig.layout();
    EXPECT_FALSE(dropText(*rig.cell(1), cardA.id));
    EXPECT_FALSE(dropText(*rig.cell(3), QStringLiteral("https://example.com/")));
    EXPECT_EQ(rig.layout(), before);
    EXPECT_EQ(rig.store->layout, before);
}

TEST(LauncherEditorGridTest, ADropWithoutTextIsRefusedWithoutTheMove)
{
    LauncherEditorRig rig(twoCards());
    QMimeData nothing;
    EXPECT_FALSE(dropOn(*rig.cell(5), nothing));
    EXPECT_EQ(rig.store->saves, 0);
    // A file reads as its address, a text like any other: refused, the layout unchanged.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav"))});
    const LauncherLayout before = rig.layout();
    EXPECT_FALSE(dropOn(*rig.cell(5), files));
    EXPECT_EQ(rig.store->layout, before);
}

TEST(LauncherEditorGridTest, ATextDragOverACellOutlinesIt)
{
    LauncherEditorRig rig(twoCards());
    QMimeData data;
    data.setText(cardA.id);
    QDragEnterEvent enter(QPoint(32, 32), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.cell(1), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(rig.cell(1)->isDropTargeted());
    EXPECT_EQ(rig.cell(1)->visual().outline(),
        (LauncherEditorCardVisual::Outline{LauncherPalette::white(0.7), 1.5}));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(rig.cell(1), &leave);
    EXPECT_FALSE(rig.cell(1)->isDropTargeted());
    EXPECT_EQ(rig.cell(1)->visual().outline(),
        (LauncherEditorCardVisual::Outline{LauncherPalette::cardBorder(), 1.0}));
}

TEST(LauncherEditorGridTest, AnUnknownKindIsGrayInTheGrid)
{
    LauncherCard stranger = editorCard(4, 2, 0, LauncherCardKind::fromRaw(QStringLiteral("timer")));
    stranger.color = LauncherCardColor::purple;
    LauncherEditorRig rig(editorLayout(3, 2, {stranger}));
    EXPECT_EQ(rig.cell(2)->visual().cardColor(), LauncherPalette::gray);
}

TEST(LauncherEditorGridTest, ALabelIsShownWholeOnTwoLinesAndCutOnlyWhenItCannotFit)
{
    struct Case {
        LauncherCardKind kind;
        QString label;
        QStringList lines;
    };
    const Case cases[] = {
        {LauncherCardKind::dictate, QString(), {"音声入力"}},
        // Between words.
        {LauncherCardKind::filePage, QString(), {"ファイル", "起こし"}},
        // Between the words of a long katakana word that fits no line whole.
        {LauncherCardKind::screenshot, QString(), {"スクリーン", "ショット"}},
    };
    QList<LauncherCard> cards;
    for (int i = 0; i < int(std::size(cases)); ++i)
        cards.append(editorCard(20 + i, i, 0, cases[i].kind, cases[i].label));
    // Twelve characters that fit two lines nowhere.
    cards.append(
        editorCard(30, 0, 1, LauncherCardKind::phrase, QStringLiteral("あいうえおかきくけこさし")));
    LauncherEditorRig rig(editorLayout(4, 2, cards));
    const double iconAndGap = 28 + 6;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].lines.join(u'/').toStdString());
        LauncherEditorGridCell& cell = *rig.cell(i);
        const LauncherLabelFit label = cell.visual().labelDrawn(cell);
        EXPECT_EQ(label.lines, cases[i].lines);
        EXPECT_GE(label.scale(MumoFont::scaled(cell, 12)), 0.8);
        EXPECT_LE(iconAndGap + label.height(), LauncherEditorCardVisual::side);
    }
    LauncherEditorGridCell& cut = *rig.cell(4);
    const LauncherLabelFit label = cut.visual().labelDrawn(cut);
    ASSERT_EQ(label.lines.size(), 2);
    EXPECT_TRUE(label.lines.last().endsWith(u'…'));
    EXPECT_TRUE(QStringLiteral("あいうえおかきくけこさし")
                    .startsWith(label.lines.join(QString()).chopped(1)));
    EXPECT_GE(label.scale(MumoFont::scaled(cut, 12)), 0.8);
    EXPECT_LE(iconAndGap + label.height(), LauncherEditorCardVisual::side);
    EXPECT_FALSE(
        saveWidgetSnapshot(*rig.page->grid(), "launcher-editor-grid-long-labels").isEmpty());
}

TEST(LauncherEditorGridTest, GridSnapshots)
{
    LauncherCard longLabel
        = editorCard(5, 2, 0, LauncherCardKind::phrase, QStringLiteral("とても長いラベルの例です"));
    longLabel.color = LauncherCardColor::green;
    LauncherCard stranger = editorCard(6, 1, 1, LauncherCardKind::fromRaw(QStringLiteral("timer")));
    LauncherEditorRig small(editorLayout(3, 2, {cardA, cardB, longLabel, stranger}));
    small.page->selectCard(cardA.id);
    small.page->setDraggedCardID(cardB.id);
    const QString smallPath = saveWidgetSnapshot(*small.page->grid(), "launcher-editor-grid-3x2");
    EXPECT_FALSE(smallPath.isEmpty());
    EXPECT_EQ(QImage(smallPath).size() / QImage(smallPath).devicePixelRatio(), QSize(228, 158));

    QList<LauncherCard> cards;
    const LauncherCardKind kinds[] = {LauncherCardKind::dictate, LauncherCardKind::edit,
        LauncherCardKind::custom, LauncherCardKind::filePage, LauncherCardKind::url,
        LauncherCardKind::phrase, LauncherCardKind::app, LauncherCardKind::screenshot};
    for (int i = 0; i < 8; ++i) {
        LauncherCard card = editorCard(10 + i, (i * 4) % 6, (i * 4) / 6, kinds[i]);
        card.color = LauncherCardColor(i % 6);
        cards.append(card);
    }
    LauncherEditorRig large(editorLayout(6, 5, cards));
    const QString largePath = saveWidgetSnapshot(*large.page->grid(), "launcher-editor-grid-6x5");
    EXPECT_FALSE(largePath.isEmpty());
}
