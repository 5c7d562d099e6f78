// test-labels: x11
#include "Views/Kit/Panels/PanelShape.h"

#include "platform/WindowFrame.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace vocapel;

namespace {

// A floating panel as the program makes them, asking `compositor` whether one runs.
std::unique_ptr<QWidget> panel(const QSize& size, PanelShape::Radius radius, const bool& compositor)
{
    auto made = std::make_unique<QWidget>();
    WindowFrame::makeNonActivatingPanel(*made);
    made->resize(size);
    PanelShape::install(*made, std::move(radius), [&compositor] { return compositor; });
    return made;
}

bool shown(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

TEST(PanelShape, WithoutACompositorThePanelIsCutToItsRoundedOutline)
{
    const struct {
        const char* name;
        QSize size;
        PanelShape::Radius radius;
        // A point just inside the corner's square but outside its arc.
        QPoint cornerGap;
    } cases[] = {
        {"capsule", QSize(300, 56), [](const QSize& size) { return size.height() / 2.0; },
            QPoint(6, 6)},
        {"rounded panel", QSize(400, 120), [](const QSize&) { return 12.0; }, QPoint(2, 2)},
    };
    const bool compositor = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = panel(c.size, c.radius, compositor);
        ASSERT_TRUE(shown(*window));
        const QRegion mask = window->mask();
        ASSERT_FALSE(mask.isEmpty());
        const int w = c.size.width() - 1;
        const int h = c.size.height() - 1;
        const int gx = c.cornerGap.x();
        const int gy = c.cornerGap.y();
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h),
                 QPoint(gx, gy), QPoint(w - gx, gy), QPoint(gx, h - gy), QPoint(w - gx, h - gy)})
            EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
        for (const QPoint inside : {QPoint(w / 2, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h),
                 QPoint(w / 2, 1), QPoint(w / 2, h - 1)})
            EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
        EXPECT_EQ(mask.boundingRect(), QRect(QPoint(0, 0), c.size));
    }
}

TEST(PanelShape, WithACompositorThePanelStaysTranslucentAndWhole)
{
    const bool compositor = true;
    auto window = panel(
        QSize(300, 56), [](const QSize& size) { return size.height() / 2.0; }, compositor);
    ASSERT_TRUE(shown(*window));
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
}

TEST(PanelShape, FollowsResizesAndACompositorThatComesOrGoes)
{
    bool compositor = false;
    auto window = panel(
        QSize(300, 56), [](const QSize& size) { return size.height() / 2.0; }, compositor);
    ASSERT_TRUE(shown(*window));
    ASSERT_EQ(window->mask().boundingRect(), QRect(0, 0, 300, 56));

    window->resize(360, 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(360, 80); }));
    EXPECT_EQ(window->mask().boundingRect(), QRect(0, 0, 360, 80));
    EXPECT_FALSE(window->mask().contains(QPoint(8, 8))) << "the new radius is half the height";

    // A compositor started while the panel was hidden: shown whole next time.
    window->hide();
    compositor = true;
    ASSERT_TRUE(shown(*window));
    EXPECT_TRUE(window->mask().isEmpty());

    // And gone again.
    window->hide();
    compositor = false;
    ASSERT_TRUE(shown(*window));
    EXPECT_FALSE(window->mask().isEmpty());
}
