#include "Views/Kit/Controls/WheelPassThrough.h"

#include "support/WheelTurn.h"

#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A control the wheel steps, made in `parent`, set to a value with room on both sides.
struct ControlCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};

const ControlCase controls[] = {
    {"menu",
        [](QWidget* parent) {
            auto* menu = new QComboBox(parent);
            menu->addItems({"a", "b", "c"});
            menu->setCurrentIndex(1);
            return menu;
        }},
    {"spin box",
        [](QWidget* parent) {
            auto* box = new QSpinBox(parent);
            box->setRange(0, 10);
            box->setValue(5);
            return box;
        }},
    {"decimal spin box",
        [](QWidget* parent) {
            auto* box = new QDoubleSpinBox(parent);
            box->setRange(0, 10);
            box->setValue(5);
            return box;
        }},
    {"slider",
        [](QWidget* parent) {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setRange(0, 100);
            slider->setValue(50);
            return slider;
        }},
    {"dial",
        [](QWidget* parent) {
            auto* dial = new QDial(parent);
            dial->setRange(0, 100);
            dial->setValue(50);
            return dial;
        }},
};

// A tall page in a scroll area, scrolled a little way down so that it can go either way,
// with a control near the top of what shows.
class WheelOnAPage : public ::testing::Test {
protected:
    // `passes`: the page is made a passing page before the control comes (as a page that
    // builds its rows later does).
    void build(const ControlCase& c, bool passes = true)
    {
        area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(true);
        area->resize(400, 300);
        if (passes)
            WheelPassThrough::install(*area);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // Where the keyboard focus rests, so that the window gives it to nothing else.
        auto* field = new QLineEdit(content);
        column->addWidget(field);
        column->addSpacing(200);
        control = c.make(content);
        control->setMinimumSize(160, 60);
        column->addWidget(control);
        column->addSpacing(2000);
        area->setWidget(content);
        area->show();
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        area->verticalScrollBar()->setValue(150);
        ASSERT_TRUE(control->visibleRegion().contains(control->rect().center()));
    }
    int scrolled() const { return area->verticalScrollBar()->value(); }

    std::unique_ptr<QScrollArea> area;
    QWidget* control = nullptr;
};

TEST_F(WheelOnAPage, WithoutTheFocusTheWheelScrollsThePageAndLeavesTheValue)
{
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        build(c);
        const QString value = shownValue(*control);
        EXPECT_TRUE(turnWheel(*control, -1));
        EXPECT_GT(scrolled(), 150);
        const int down = scrolled();
        EXPECT_TRUE(turnWheel(*control, 1));
        EXPECT_LT(scrolled(), down);
        EXPECT_EQ(shownValue(*control), value);
        // The turns gave it no focus either.
        EXPECT_FALSE(control->hasFocus());
    }
}

TEST_F(WheelOnAPage, WithTheFocusTheControlTakesTheWheel)
{
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        build(c);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        const QString value = shownValue(*control);
        turnWheel(*control, -1);
        EXPECT_NE(shownValue(*control), value);
        EXPECT_EQ(scrolled(), 150);
    }
}

TEST_F(WheelOnAPage, OffAPassingPageAControlKeepsTheWheelAndScrollBarsKeepItEverywhere)
{
    build(controls[0], false);
    const QString value = shownValue(*control);
    turnWheel(*control, -1);
    EXPECT_NE(shownValue(*control), value);
    EXPECT_EQ(scrolled(), 150);
    EXPECT_FALSE(WheelPassThrough::passesOn(*control));

    build(controls[0]);
    EXPECT_TRUE(WheelPassThrough::passesOn(*control));
    EXPECT_FALSE(WheelPassThrough::passesOn(*area->verticalScrollBar()));
    turnWheel(*area->verticalScrollBar(), -1);
    EXPECT_GT(scrolled(), 150);
}

} // namespace
