// test-labels: x11
#include "Views/Kit/Controls/FocusRing.h"

#include "Shell/MainPage.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/MainWindow/AppSidebar.h"
#include "Views/MainWindow/BundledSidebarIcon.h"

#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The pixels that differ clearly between two renderings of one widget.
int changedPixels(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            const int difference = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                + std::abs(a.blue() - b.blue());
            changed += difference > 60 ? 1 : 0;
        }
    }
    return changed;
}

// A window of the given appearance holding one of each control under test, and a field
// that takes the focus away from them.
class FocusWindow {
public:
    explicit FocusWindow(AppearanceMode mode)
    {
        WindowAppearance::apply(window, mode);
        auto* layout = new QVBoxLayout(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(elsewhere);
        controls = {
            {"sidebar-row", new SidebarRow(MainPage::home, icons, &window)},
            {"secondary-button", new MumoButton(QStringLiteral("保存"), SecondaryButtonStyle{})},
            {"accent-button", new MumoButton(QStringLiteral("開始"), AccentButtonStyle{})},
            {"text-field", new QLineEdit(QStringLiteral("ボカペル"))},
            {"check-box", new QCheckBox(QStringLiteral("自動で起動"))},
        };
        for (const auto& control : controls)
            layout->addWidget(control.widget);
        window.resize(260, 320);
    }

    struct Control {
        const char* name;
        QWidget* widget;
    };

    SidebarIconCache icons{[](const QString&) { return std::optional<QImage>(); }};
    QWidget window;
    QLineEdit* elsewhere = nullptr;
    QList<Control> controls;
};

// The control's pixels after it took the focus, and before: by the Tab key from the widget
// before it in the focus chain, or by a click.
std::pair<QImage, QImage> focusedAndNot(FocusWindow& rig, QWidget& control, bool byKeyboard)
{
    QWidget* before = rig.elsewhere;
    for (const FocusWindow::Control& other : rig.controls) {
        if (other.widget == &control)
            break;
        before = other.widget;
    }
    before->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }));
    const QImage unfocused = control.grab().toImage();
    if (byKeyboard)
        QTest::keyClick(before, Qt::Key_Tab);
    else
        control.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.hasFocus(); }));
    return {control.grab().toImage(), unfocused};
}

} // namespace

// Moving through the page with the keyboard, the user sees which control has the focus,
// in the light and in the dark appearance alike.
TEST(FocusRing, KeyboardFocusIsDrawnOnEveryKindOfControl)
{
    for (const AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
        const char* appearance = mode == AppearanceMode::dark ? "dark" : "light";
        SCOPED_TRACE(appearance);
        FocusWindow rig(mode);
        rig.window.show();
        rig.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
        for (const FocusWindow::Control& control : rig.controls) {
            SCOPED_TRACE(control.name);
            const auto [focused, unfocused] = focusedAndNot(rig, *control.widget, true);
            saveImageSnapshot(focused,
                QStringLiteral("focus-%1-%2")
                    .arg(QLatin1String(control.name), QLatin1String(appearance)));
            EXPECT_GE(changedPixels(unfocused, focused), 40);
        }
    }
}

// A click shows where the user is already; the kit's own controls then draw no ring.
TEST(FocusRing, ClickFocusDrawsNoRingOnTheKitsControls)
{
    FocusWindow rig(AppearanceMode::light);
    rig.window.show();
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    for (const FocusWindow::Control& control : rig.controls.mid(0, 3)) {
        SCOPED_TRACE(control.name);
        const auto [focused, unfocused] = focusedAndNot(rig, *control.widget, false);
        EXPECT_EQ(changedPixels(unfocused, focused), 0);
        // The keyboard taking it over afterwards shows the ring.
        QTest::keyClick(control.widget, Qt::Key_Tab);
        ASSERT_FALSE(control.widget->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_TRUE(control.widget->hasFocus());
        EXPECT_GE(changedPixels(unfocused, control.widget->grab().toImage()), 40);
    }
}
