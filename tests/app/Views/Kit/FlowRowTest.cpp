#include "Views/Kit/Text/FlowRow.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// A row of a 100 × 20 and a 60 × 40 item with 10 points between them.
struct Row {
    Row()
    {
        auto* flow = new FlowRow(&holder, 10);
        first->setFixedSize(100, 20);
        second->setFixedSize(60, 40);
        flow->addWidget(first);
        flow->addWidget(second);
    }
    void layOut(int width)
    {
        holder.resize(width, holder.layout()->heightForWidth(width));
        holder.layout()->activate();
        holder.layout()->setGeometry(holder.rect());
    }

    QWidget holder;
    QWidget* first = new QWidget(&holder);
    QWidget* second = new QWidget(&holder);
};

TEST(FlowRow, KeepsOneLineWhileTheItemsFitEachCentredInIt)
{
    Row row;
    EXPECT_EQ(row.holder.layout()->sizeHint(), QSize(170, 40));
    EXPECT_EQ(row.holder.layout()->heightForWidth(170), 40);
    row.layOut(300);
    EXPECT_EQ(row.first->geometry(), QRect(0, 10, 100, 20));
    EXPECT_EQ(row.second->geometry(), QRect(110, 0, 60, 40));
}

TEST(FlowRow, GoesOnInAFurtherLineWhereTheWidthRunsOut)
{
    Row row;
    EXPECT_EQ(row.holder.layout()->minimumSize().width(), 100);
    EXPECT_EQ(row.holder.layout()->heightForWidth(169), 70);
    row.layOut(169);
    EXPECT_EQ(row.first->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(row.second->geometry(), QRect(0, 30, 60, 40));
}

// Prefers 200 × 20 and makes do with 80 × 20, as a row of controls whose note wraps.
class Squeezable : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {200, 20}; }
    QSize minimumSizeHint() const override { return {80, 20}; }
};

TEST(FlowRow, AFillingItemTakesTheRestOfItsLineWhileItsMinimumFits)
{
    struct Case {
        const char* name;
        bool filling;
        int width;
        QRect expected;
    };
    const Case cases[] = {
        {"room left for its minimum", true, 250, QRect(110, 0, 140, 20)},
        {"more room than it prefers", true, 400, QRect(110, 0, 290, 20)},
        {"less room than its minimum", true, 180, QRect(0, 30, 180, 20)},
        {"an ordinary item with the same room", false, 250, QRect(0, 30, 200, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget holder;
        auto* flow = new FlowRow(&holder, 10);
        auto* first = new QWidget(&holder);
        first->setFixedSize(100, 20);
        flow->addWidget(first);
        auto* second = new Squeezable(&holder);
        if (c.filling)
            flow->addFillingWidget(second);
        else
            flow->addWidget(second);
        EXPECT_EQ(flow->minimumSize().width(), 100);
        holder.resize(c.width, flow->heightForWidth(c.width));
        flow->activate();
        flow->setGeometry(holder.rect());
        EXPECT_EQ(second->geometry(), c.expected);
        EXPECT_EQ(holder.height(), c.expected.bottom() + 1);
    }
}

// A paragraph that wraps (preferring 200, at least 80 wide) with a 60 × 40 button after it:
// the button at its right while the paragraph keeps its minimum there, else below it.
TEST(FlowRow, AFillingItemLeavesRoomForTheItemsAfterItWhereTheyFitBesideItsMinimum)
{
    struct Case {
        const char* name;
        int width;
        QRect paragraph;
        QRect button;
    };
    const Case cases[] = {
        {"room for both", 300, QRect(0, 10, 230, 20), QRect(240, 0, 60, 40)},
        {"just room for the minimum", 150, QRect(0, 10, 80, 20), QRect(90, 0, 60, 40)},
        {"less room than that", 149, QRect(0, 0, 149, 20), QRect(0, 30, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget holder;
        auto* flow = new FlowRow(&holder, 10);
        auto* paragraph = new Squeezable(&holder);
        flow->addFillingWidget(paragraph);
        auto* button = new QWidget(&holder);
        button->setFixedSize(60, 40);
        flow->addWidget(button);
        holder.resize(c.width, flow->heightForWidth(c.width));
        flow->activate();
        flow->setGeometry(holder.rect());
        EXPECT_EQ(paragraph->geometry(), c.paragraph);
        EXPECT_EQ(button->geometry(), c.button);
        EXPECT_EQ(holder.height(), std::max(c.paragraph.bottom(), c.button.bottom()) + 1);
    }
}

TEST(FlowRow, AnItemAlignedToItsTopOrBottomSitsThereInItsLine)
{
    for (const auto& [alignment, top] :
        {std::pair{Qt::AlignTop, 0}, std::pair{Qt::AlignBottom, 20}}) {
        Row row;
        row.holder.layout()->setAlignment(row.first, alignment);
        row.layOut(300);
        EXPECT_EQ(row.first->geometry(), QRect(0, top, 100, 20));
        EXPECT_EQ(row.second->geometry(), QRect(110, 0, 60, 40));
    }
}

TEST(FlowRow, LinesCanStandApartByTheirOwnSpacing)
{
    Row row;
    static_cast<FlowRow*>(row.holder.layout())->setLineSpacing(4);
    EXPECT_EQ(row.holder.layout()->heightForWidth(169), 64);
    row.layOut(169);
    EXPECT_EQ(row.second->geometry(), QRect(0, 24, 60, 40));
}

} // namespace
