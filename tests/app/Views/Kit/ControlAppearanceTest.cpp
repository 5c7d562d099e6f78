#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 5000;

// The relative luminance of an sRGB colour.
double luminance(const QColor& color)
{
    const auto channel = [](int byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green())
        + 0.0722 * channel(color.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const char* name(AppearanceMode mode)
{
    return mode == AppearanceMode::dark ? "dark" : "light";
}

// ---- Outlines ----

struct OutlineCase {
    AppearanceMode mode;
    // What the control sits on: a card or the page.
    const MumoColorToken* ground;
    const char* groundName;
};

class ControlOutline : public ::testing::TestWithParam<OutlineCase> { };

// Each control at rest on the ground of the case, in a window of the case's appearance: the
// pixel half-way down the left edge of its outline against the ground just left of it.
TEST_P(ControlOutline, StandsOutThreeToOneAgainstWhatItSitsOn)
{
    const OutlineCase c = GetParam();
    const bool dark = c.mode == AppearanceMode::dark;
    Backdrop backdrop(c.ground->rgb(dark).cgColor());
    WindowAppearance::apply(backdrop, c.mode);
    auto* column = new QVBoxLayout(&backdrop);
    column->setContentsMargins(12, 12, 12, 12);
    auto* check = new QCheckBox(QStringLiteral("クリップボードにコピー"));
    auto* field = new QLineEdit(QStringLiteral("60"));
    auto* button = new QPushButton(QStringLiteral("プロンプトを見る"));
    button->setAutoDefault(false);
    auto* menu = new QComboBox;
    menu->addItem(QStringLiteral("なし"));
    auto* number = new QSpinBox;
    number->setPrefix(QStringLiteral("横 "));
    for (QWidget* control : std::initializer_list<QWidget*>{check, field, button, menu, number})
        column->addWidget(control, 0, Qt::AlignLeft);
    backdrop.resize(320, 240);
    const QImage image = renderWidget(backdrop);

    QStyleOptionButton option;
    option.initFrom(check);
    const QRect indicator
        = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    const std::pair<const char*, QRect> edges[] = {
        {"unchecked check box", indicator.translated(check->pos())},
        {"text field", field->geometry()},
        {"button", button->geometry()},
        {"drop-down", menu->geometry()},
        {"number field", number->geometry()},
    };
    for (const auto& [what, rect] : edges) {
        SCOPED_TRACE(std::string(name(c.mode)) + " on " + c.groundName + ": " + what);
        const QPoint middle(rect.left(), rect.top() + rect.height() / 2);
        const QColor outline = pixelAt(image, middle);
        const QColor ground = pixelAt(image, middle - QPoint(3, 0));
        EXPECT_TRUE(colorNear(ground, c.ground->rgb(dark).cgColor(), 1));
        EXPECT_GE(contrast(outline, ground), 3.0)
            << "outline " << outline.name().toStdString() << " on " << ground.name().toStdString();
    }
    saveWidgetSnapshot(backdrop,
        QStringLiteral("control-outlines-%1-%2")
            .arg(QLatin1String(name(c.mode)), QLatin1String(c.groundName)));
}

INSTANTIATE_TEST_SUITE_P(Appearances, ControlOutline,
    ::testing::Values(OutlineCase{AppearanceMode::light, &Color::mumoSurface, "card"},
        OutlineCase{AppearanceMode::light, &Color::mumoBackground, "page"},
        OutlineCase{AppearanceMode::dark, &Color::mumoSurface, "card"},
        OutlineCase{AppearanceMode::dark, &Color::mumoBackground, "page"}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) {
        return std::string(name(info.param.mode)) + "On" + info.param.groundName;
    });

// ---- Popups ----

// The mean lightness (0 to 255) of what a popup shows.
int meanLightness(QWidget& popup)
{
    const QImage image = popup.grab().toImage();
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += image.pixelColor(x, y).lightness();
    }
    return int(sum / std::max<qint64>(1, qint64(image.width()) * image.height()));
}

::testing::AssertionResult followsAppearance(QWidget& popup, AppearanceMode mode)
{
    const int lightness = meanLightness(popup);
    const bool dark = mode == AppearanceMode::dark;
    if (dark ? lightness < 80 : lightness > 180)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << popup.metaObject()->className() << " opened with mean lightness " << lightness
        << " in the " << name(mode) << " appearance";
}

class PopupAppearance : public ::testing::TestWithParam<AppearanceMode> { };

// A drop-down's list is a window of its own, which the toolkit gives its menu palette.
TEST_P(PopupAppearance, ADropDownListOpensInTheWindowsAppearance)
{
    const AppearanceMode mode = GetParam();
    QWidget window;
    WindowAppearance::apply(window, mode);
    auto* column = new QVBoxLayout(&window);
    auto* menu = new QComboBox(&window);
    for (const char* title : {"音声入力", "選択編集", "カスタム文字起こし", "URL を開く"})
        menu->addItem(QString::fromUtf8(title));
    column->addWidget(menu);
    window.resize(360, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    menu->showPopup();
    QWidget* list = menu->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, waitMs));
    EXPECT_TRUE(followsAppearance(*list, mode));
    saveWidgetSnapshot(*list, QStringLiteral("drop-down-list-") + QLatin1String(name(mode)));
    menu->hidePopup();

    // Again after the appearance changed while it was closed.
    const AppearanceMode other
        = mode == AppearanceMode::dark ? AppearanceMode::light : AppearanceMode::dark;
    WindowAppearance::apply(window, other);
    menu->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, waitMs));
    EXPECT_TRUE(followsAppearance(*list, other));
    menu->hidePopup();
}

// A menu of the window's menu bar, and its submenu.
TEST_P(PopupAppearance, AMenuBarMenuOpensInTheWindowsAppearance)
{
    const AppearanceMode mode = GetParam();
    QWidget window;
    WindowAppearance::apply(window, mode);
    auto* column = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    column->setMenuBar(bar);
    QMenu* view = bar->addMenu(QStringLiteral("表示"));
    view->addAction(QStringLiteral("拡大"));
    view->addAction(QStringLiteral("縮小"));
    QMenu* more = view->addMenu(QStringLiteral("その他"));
    more->addAction(QStringLiteral("実際のサイズ"));
    window.resize(360, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    bar->setActiveAction(view->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, waitMs));
    EXPECT_TRUE(followsAppearance(*view, mode));
    saveWidgetSnapshot(*view, QStringLiteral("menu-bar-menu-") + QLatin1String(name(mode)));
    more->popup(view->mapToGlobal(QPoint(view->width(), 0)));
    ASSERT_TRUE(QTest::qWaitFor([more] { return more->isVisible(); }, waitMs));
    EXPECT_TRUE(followsAppearance(*more, mode));
    more->hide();
    view->hide();
}

INSTANTIATE_TEST_SUITE_P(Appearances, PopupAppearance,
    ::testing::Values(AppearanceMode::light, AppearanceMode::dark),
    [](const ::testing::TestParamInfo<AppearanceMode>& info) {
        return std::string(name(info.param));
    });

} // namespace
