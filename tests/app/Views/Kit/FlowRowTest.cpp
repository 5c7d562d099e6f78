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

} // namespace
