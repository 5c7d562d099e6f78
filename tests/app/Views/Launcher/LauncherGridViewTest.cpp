#include "Views/Launcher/LauncherGridView.h"

#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Launcher/LauncherCardFace.h"
#include "Views/Launcher/LauncherCardView.h"
#include "Views/Launcher/LauncherPalette.h"

#include "support/LauncherRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using ::testing::_;

LauncherCard cardAt(qint64 col, qint64 row, LauncherCardKind kind, const QString& label,
    LauncherCardColor color = LauncherCardColor::blue)
{
    LauncherCard card;
    card.id = QStringLiteral("00000000-0000-4000-8000-0000000000%1")
                  .arg(row * 10 + col, 2, 10, QLatin1Char('0'));
    card.col = col;
    card.row = row;
    card.kind = kind;
    card.label = label;
    card.symbol = QStringLiteral("globe");
    card.color = color;
    return card;
}

LauncherLayout layoutOf(qint64 columns, qint64 rows, QList<LauncherCard> cards)
{
    LauncherLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    layout.cards = std::move(cards);
    return layout;
}

// A grid over a launcher of its own, inside a parent that carries the text zoom.
struct GridRig {
    explicit GridRig(const LauncherLayout& layout, double fontScale = 1.0)
    {
        rig.store->layout = layout;
        rig.launcher->loadLauncherLayout();
        MumoEnvironment::setFontScale(parent, fontScale);
        grid = new LauncherGridView(*rig.launcher, &parent);
        parent.resize(grid->size());
        rig.newLog();
    }

    LauncherCardView* card(int index) const { return grid->cardViews().value(index); }
    // Presented, and grown to full size.
    bool present()
    {
        rig.launcher->setLauncherPresentationVisible(true);
        return QTest::qWaitFor([this] { return grid->presentationScale() == 1.0; }, 5000);
    }
    QPoint cellCentre(int index) const { return grid->cellRect(index).center().toPoint(); }
    QStringList runs() { return rig.newLog().filter(QStringLiteral("launcher: run")); }

    LauncherRig rig;
    QWidget parent;
    LauncherGridView* grid = nullptr;
};

QStringList keysOf(const LauncherGridView& grid)
{
    QStringList keys;
    for (LauncherCardView* view : grid.cardViews())
        keys.append(view ? view->keyText() : QStringLiteral("-"));
    return keys;
}

} // namespace

TEST(LauncherGridViewTest, ThreeByTwoShowsItsCardsWithKeysAndEmptyCellsWithout)
{
    GridRig grid(LauncherLayout::defaultLayout());
    ASSERT_TRUE(grid.present());

    EXPECT_EQ(grid.grid->size(), QSize(432, 280));
    EXPECT_EQ(keysOf(*grid.grid), QStringList({"1", "2", "3", "-", "-", "-"}));
    // 12 points more on each side than the grid's own 408.
    EXPECT_EQ(grid.grid->cellRect(0), QRectF(28, 16, 120, 120));
    EXPECT_EQ(grid.grid->cellRect(5), QRectF(284, 144, 120, 120));
    EXPECT_FALSE(saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-3x2")).isEmpty());
}

TEST(LauncherGridViewTest, SixByFiveGivesTheCellKeysUpToU)
{
    GridRig grid(layoutOf(6, 5,
        {cardAt(0, 0, LauncherCardKind::url, QStringLiteral("ウェブ")),
            cardAt(3, 1, LauncherCardKind::phrase, QStringLiteral("定型文をコピー"),
                LauncherCardColor::green),
            cardAt(5, 4, LauncherCardKind::screenshot, QStringLiteral("スクリーンショット"),
                LauncherCardColor::purple)}));
    ASSERT_TRUE(grid.present());

    ASSERT_EQ(grid.grid->cardViews().size(), 30);
    EXPECT_EQ(grid.card(0)->keyText(), "1");
    EXPECT_EQ(grid.card(9)->keyText(), "A");
    EXPECT_EQ(grid.card(29)->keyText(), "U");
    EXPECT_EQ(grid.grid->size(), QSize(792, 664));
    EXPECT_FALSE(saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-6x5")).isEmpty());
}

TEST(LauncherGridViewTest, AClickRunsTheCardAndAnEmptyCellDoesNothing)
{
    GridRig grid(layoutOf(3, 2,
        {cardAt(0, 0, LauncherCardKind::unknownKind(QStringLiteral("timer")),
            QStringLiteral("タイマー"))}));

    QTest::mouseClick(grid.grid, Qt::LeftButton, {}, grid.cellCentre(4));
    EXPECT_EQ(grid.runs(), QStringList());

    LauncherCardView* card = grid.card(0);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    EXPECT_EQ(grid.runs(), QStringList({"launcher: run timer タイマー"}));
}

TEST(LauncherGridViewTest, AnUnknownKindIsGreyWhateverItsColour)
{
    struct Case {
        LauncherCardKind kind;
        LauncherCardColor color;
        MumoRGB expected;
    };
    const Case cases[] = {
        {LauncherCardKind::url, LauncherCardColor::coral, LauncherPalette::coral},
        {LauncherCardKind::url, LauncherCardColor::yellow, LauncherPalette::yellow},
        {LauncherCardKind::dictate, LauncherCardColor::gray, LauncherPalette::gray},
        {LauncherCardKind::unknownKind(QStringLiteral("x")), LauncherCardColor::coral,
            LauncherPalette::gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.rawValue().toStdString());
        EXPECT_EQ(LauncherPalette::cardColor(cardAt(0, 0, c.kind, {}, c.color)), c.expected);
    }

    GridRig grid(layoutOf(3, 2,
        {cardAt(0, 0, LauncherCardKind::unknownKind(QStringLiteral("timer")),
            QStringLiteral("タイマー"), LauncherCardColor::coral)}));
    // The note under the label takes room of its own.
    const LauncherCardView* unknown = grid.card(0);
    EXPECT_TRUE(unknown->card().isUnknown());
    EXPECT_FALSE(
        saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-unknown")).isEmpty());
}

TEST(LauncherGridViewTest, TheSelectionAndTheCheckMarkFollowTheLauncher)
{
    LauncherCard phrase = cardAt(1, 0, LauncherCardKind::phrase, QStringLiteral("挨拶"));
    phrase.params = LauncherCardParams{};
    phrase.params->text = QStringLiteral("よろしくお願いします");
    phrase.params->action = LauncherPhraseAction::copy;
    GridRig grid(
        layoutOf(3, 2, {cardAt(0, 0, LauncherCardKind::url, QStringLiteral("ウェブ")), phrase}));
    Launcher& launcher = *grid.rig.launcher;
    launcher.openLauncher();

    launcher.moveLauncherSelection(LauncherMoveDirection::right);
    EXPECT_TRUE(grid.card(0)->isSelected());
    launcher.moveLauncherSelection(LauncherMoveDirection::right);
    EXPECT_FALSE(grid.card(0)->isSelected());
    EXPECT_TRUE(grid.card(1)->isSelected());
    ASSERT_TRUE(grid.present());
    EXPECT_FALSE(
        saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-selected")).isEmpty());
    launcher.moveLauncherSelection(LauncherMoveDirection::down);
    for (LauncherCardView* view : grid.grid->cardViews())
        EXPECT_FALSE(view && view->isSelected());

    EXPECT_CALL(*grid.rig.paster, copy(QStringLiteral("よろしくお願いします")));
    QTest::mouseClick(grid.card(1), Qt::LeftButton, {}, grid.card(1)->rect().center());
    EXPECT_TRUE(grid.card(1)->isCompleted());
    EXPECT_FALSE(grid.card(0)->isCompleted());
    EXPECT_FALSE(
        saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-completed")).isEmpty());
    // The launcher closes a moment later, and the mark goes with it.
    grid.rig.timers.advance(0.3);
    EXPECT_FALSE(launcher.isLauncherVisible());
    EXPECT_FALSE(grid.card(1)->isCompleted());
}

TEST(LauncherGridViewTest, AtDoubleTextSizeTheCardKeepsItsSizeAndTheLabelScrolls)
{
    GridRig grid(layoutOf(3, 2,
                     {cardAt(0, 0, LauncherCardKind::url, QStringLiteral("とても長いラベルの名前")),
                         cardAt(1, 0, LauncherCardKind::url, QStringLiteral("短い"))}),
        2.0);
    LauncherCardView* tall = grid.card(0);
    EXPECT_EQ(tall->size(), QSize(124, 124));
    EXPECT_GT(tall->labelOverflow(), 0);
    EXPECT_EQ(grid.card(1)->labelOverflow(), 0);

    QWheelEvent down(QPointF(60, 90), tall->mapToGlobal(QPointF(60, 90)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tall, &down);
    EXPECT_GT(tall->labelScroll(), 0);
    EXPECT_LE(tall->labelScroll(), tall->labelOverflow());
    EXPECT_FALSE(saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-zoom2")).isEmpty());
}

TEST(LauncherGridViewTest, ALabelKeepsItsWordsWholeAndShrinksALittleBeforeBreakingOne)
{
    struct Case {
        LauncherCardKind kind;
        QString label;
        QStringList lines;
        bool smaller;
    };
    const Case cases[] = {
        // The default label: one katakana word, a little smaller rather than broken.
        {LauncherCardKind::screenshot, QString(), {"スクリーンショット"}, true},
        {LauncherCardKind::url, QStringLiteral("カスタムプロンプト"), {"カスタムプロンプト"}, true},
        {LauncherCardKind::filePage, QString(), {"ファイル起こし"}, false},
        // Too long for one line at any size: broken between words, at full size.
        {LauncherCardKind::url, QStringLiteral("録音したメモを文字にする"),
            {"録音したメモを", "文字にする"}, false},
    };
    QList<LauncherCard> cards;
    for (qint64 i = 0; i < qint64(std::size(cases)); ++i)
        cards.append(cardAt(i % 3, i / 3, cases[i].kind, cases[i].label));
    GridRig grid(layoutOf(3, 2, cards));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].lines.join(u'/').toStdString());
        LauncherCardView& view = *grid.card(i);
        const LauncherLabelFit label = view.labelDrawn();
        EXPECT_EQ(label.lines, cases[i].lines);
        const double scale = label.scale(LauncherCardFace::labelFont(view));
        EXPECT_GE(scale, 0.8);
        if (cases[i].smaller)
            EXPECT_LT(scale, 1.0);
        else
            EXPECT_DOUBLE_EQ(scale, 1.0);
        EXPECT_EQ(view.labelOverflow(), 0);

        // The form's preview, at most two lines, shows it alike.
        LauncherCardFace preview;
        preview.card = cards[i];
        preview.labelLines = 2;
        EXPECT_EQ(preview.labelLinesDrawn(view), cases[i].lines);
    }
    EXPECT_FALSE(
        saveWidgetSnapshot(grid.parent, QStringLiteral("launcher-grid-long-labels")).isEmpty());
}

TEST(LauncherGridViewTest, TheGridGrowsToFullSizeOncePresentedAndShrinksAtOnceWhenNot)
{
    GridRig grid(LauncherLayout::defaultLayout());
    Launcher& launcher = *grid.rig.launcher;
    EXPECT_EQ(grid.grid->presentationScale(), LauncherGridView::hiddenScale);

    launcher.setLauncherPresentationVisible(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.grid->presentationScale() == 1.0; }, 5000));

    launcher.setLauncherPresentationVisible(false);
    EXPECT_EQ(grid.grid->presentationScale(), LauncherGridView::hiddenScale);
}
