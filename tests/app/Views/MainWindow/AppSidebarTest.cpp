#include "Views/MainWindow/AppSidebar.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherGridSymbol.h"
#include "Views/MainWindow/BundledSidebarIcon.h"
#include "Views/MainWindow/SidebarQuitButton.h"

#include "Shell/MainPageInfo.h"
#include "Shell/Shell.h"
#include "support/AppStateRig.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::colorNear;
using vocapel::test::pixelAt;
using vocapel::test::renderWidget;

namespace {

QImage solidImage(QColor color)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class Sidebar : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        return rig.makeQuiet(config);
    }

    // The sidebar at a window's full height, laid out, in a window of the text zoom `scale`
    // that the fixture keeps.
    AppSidebar* sidebar(SidebarIconCache& icons, AppearanceMode appearance, double scale = 1.0)
    {
        auto& window = windows.emplace_back(std::make_unique<QWidget>());
        MumoEnvironment::setFontScale(*window, scale);
        WindowAppearance::apply(*window, appearance);
        auto* bar = new AppSidebar(rig.state(), icons, window.get());
        bar->setFont(MumoFont::scaled(*bar, 13));
        bar->resize(bar->width(), 640);
        window->resize(bar->size());
        window->show();
        bar->layout()->activate();
        return bar;
    }

    test::AppStateRig rig;
    // Every picture red, unless a test empties it.
    SidebarIconCache redIcons{[](const QString&) { return solidImage(Qt::red); }};
    SidebarIconCache noIcons{[](const QString&) { return std::optional<QImage>(); }};
    std::vector<std::unique_ptr<QWidget>> windows;
};

// ---- Width and zoom ----

TEST_F(Sidebar, WidthAndTextsFollowTheZoomWhilePaddingsStay)
{
    make();
    for (const auto& [scale, width] : {std::pair{1.0, 170}, std::pair{2.0, 340}}) {
        auto bar = sidebar(redIcons, AppearanceMode::light, scale);
        EXPECT_EQ(bar->width(), width);
        SidebarRow* row = bar->rows().first();
        auto* title = row->findChild<MumoText*>(QStringLiteral("rowTitle"));
        EXPECT_NEAR(MumoFont::pixelSize(title->font()), 13 * scale, 1e-6);
        EXPECT_EQ(row->layout()->contentsMargins(), QMargins(18, 9, 18, 9));
        auto* reminder = bar->findChild<MumoText*>(QStringLiteral("hotkeyReminder"));
        EXPECT_NEAR(MumoFont::pixelSize(reminder->font()), 12 * scale, 1e-6);
        auto* name = bar->findChild<MumoText*>(QStringLiteral("appName"));
        EXPECT_NEAR(MumoFont::pixelSize(name->font()), 18 * scale, 1e-6);
        EXPECT_EQ(name->font().weight(), QFont::Bold);
    }
}

// ---- Rows ----

TEST_F(Sidebar, OneRowPerPageInOrderAndAClickSelectsItsPage)
{
    AppState& state = make();
    auto bar = sidebar(redIcons, AppearanceMode::light);
    ASSERT_EQ(bar->rows().size(), int(allMainPages.size()));
    QStringList titles;
    for (SidebarRow* row : bar->rows())
        titles << row->findChild<MumoText*>(QStringLiteral("rowTitle"))->text();
    EXPECT_EQ(titles,
        QStringList({"ホーム", "ファイル文字起こし", "履歴", "辞書", "ランチャー", "設定", "テーマ",
            "リリースノート", "アップデート"}));

    SidebarRow* dictionary = bar->rows().at(3);
    QTest::mouseClick(dictionary, Qt::LeftButton);
    EXPECT_EQ(state.shell().selectedPage(), MainPage::dictionary);
    // Clicking the selected row again keeps it selected.
    QTest::mouseClick(dictionary, Qt::LeftButton);
    EXPECT_EQ(state.shell().selectedPage(), MainPage::dictionary);
    for (SidebarRow* row : bar->rows())
        EXPECT_EQ(row->isCurrent(), row == dictionary);
}

struct HighlightCase {
    AppearanceMode appearance;
    QColor soft;
    QColor surface;
};

void PrintTo(const HighlightCase& c, std::ostream* out)
{
    *out << (c.appearance == AppearanceMode::dark ? "dark" : "light");
}

class SidebarHighlight : public Sidebar, public ::testing::WithParamInterface<HighlightCase> { };

// Only the selected row sits on the soft accent, inset 8 from the sidebar's edges.
TEST_P(SidebarHighlight, SelectedRowOnSoftAccentOthersOnTheSurface)
{
    const HighlightCase& c = GetParam();
    AppState& state = make();
    state.shell().selectPage(MainPage::history);
    auto bar = sidebar(redIcons, c.appearance);
    const QImage image = renderWidget(*bar);
    for (SidebarRow* row : bar->rows()) {
        const QPoint inside = row->geometry().topLeft() + QPoint(11, row->height() / 2);
        const QPoint margin = row->geometry().topLeft() + QPoint(4, row->height() / 2);
        const QColor expected = row->page() == MainPage::history ? c.soft : c.surface;
        EXPECT_TRUE(colorNear(pixelAt(image, inside), expected, 0))
            << title(row->page()).toStdString();
        EXPECT_TRUE(colorNear(pixelAt(image, margin), c.surface, 0));
    }
    const QRect highlight = bar->rows().at(2)->highlightRect();
    EXPECT_EQ(highlight.left(), 8);
    EXPECT_EQ(bar->width() - 1 - highlight.right(), 8);
}

INSTANTIATE_TEST_SUITE_P(Appearances, SidebarHighlight,
    ::testing::Values(
        HighlightCase{AppearanceMode::light, QColor(252, 238, 232), QColor(255, 255, 255)},
        HighlightCase{AppearanceMode::dark, QColor(63, 44, 37), QColor(42, 38, 36)}));

// ---- Icons ----

TEST_F(Sidebar, PicturesAreDrawnInTheirOwnColours)
{
    make();
    auto bar = sidebar(redIcons, AppearanceMode::light);
    const QImage image = renderWidget(*bar);
    for (SidebarRow* row : bar->rows()) {
        if (row->page() == MainPage::launcher)
            continue;
        auto* icon = row->findChild<BundledSidebarIcon*>();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->showsImage());
        EXPECT_EQ(icon->size(), QSize(18, 18));
        const QPoint centre = icon->mapTo(bar, icon->rect().center());
        EXPECT_TRUE(colorNear(pixelAt(image, centre), Qt::red, 0));
    }
}

// Without the picture folder every row shows its emoji, the header its microphone and the
// launcher row its drawn grid.
TEST_F(Sidebar, MissingPicturesFallBackToEmojiAndTheLauncherKeepsItsSymbol)
{
    make();
    auto bar = sidebar(noIcons, AppearanceMode::light);
    const QImage image = renderWidget(*bar);
    const QColor surface(255, 255, 255);
    for (SidebarRow* row : bar->rows()) {
        QWidget* icon = row->findChild<QWidget*>(QStringLiteral("rowIcon"));
        ASSERT_NE(icon, nullptr);
        const QRectF area(icon->mapTo(bar, QPoint()), icon->size());
        // Something is drawn there.
        EXPECT_GT(test::pixelsUnlike(image, area, surface), 20) << title(row->page()).toStdString();
        EXPECT_GE(icon->width(), 18);
        EXPECT_GE(icon->height(), 18);
        if (row->page() == MainPage::launcher) {
            ASSERT_NE(dynamic_cast<LauncherGridSymbol*>(icon), nullptr);
            // Its first square, in the accent text colour.
            auto* symbol = static_cast<LauncherGridSymbol*>(icon);
            const QSizeF size = symbol->symbolSize();
            const QPointF firstCell = area.center()
                - QPointF(
                    size.width() / 2 - size.width() / 8, size.height() / 2 - size.height() / 5);
            EXPECT_TRUE(colorNear(pixelAt(image, firstCell), QColor(196, 80, 46), 10));
            continue;
        }
        auto* bundled = dynamic_cast<BundledSidebarIcon*>(icon);
        ASSERT_NE(bundled, nullptr);
        EXPECT_FALSE(bundled->showsImage());
        EXPECT_EQ(bundled->fallbackEmoji(), fallbackEmoji(row->page()));
    }
    QList<BundledSidebarIcon*> all = bar->findChildren<BundledSidebarIcon*>();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first()->fallbackEmoji(), QStringLiteral("\U0001F399"));
    EXPECT_GE(all.first()->width(), 20);
}

// Each name is read once: a hit and a name known to be missing never reach the loader.
TEST(SidebarIconLoading, HitsAndKnownMissingNamesNeverCallTheLoader)
{
    int calls = 0;
    const auto counting = [&calls](const QString& name) -> std::optional<QImage> {
        ++calls;
        if (name.startsWith(QStringLiteral("present")))
            return solidImage(Qt::green);
        return std::nullopt;
    };
    for (int round = 0; round < 3; ++round) {
        const auto present = BundledSidebarIcon::loadImage("present-count.png", counting);
        ASSERT_TRUE(present.has_value());
        EXPECT_EQ(present->pixelColor(0, 0), QColor(Qt::green));
        EXPECT_FALSE(BundledSidebarIcon::loadImage("absent-count.png", counting).has_value());
        EXPECT_EQ(calls, 2) << "round " << round;
    }
    // A loader that returns an empty picture counts as missing.
    SidebarIconCache cache([&calls](const QString&) {
        ++calls;
        return std::optional<QImage>(QImage());
    });
    EXPECT_FALSE(cache.load("empty.png").has_value());
    EXPECT_FALSE(cache.load("empty.png").has_value());
    EXPECT_EQ(calls, 3);
}

// The shipped pictures are found in the resource folder.
TEST(SidebarIconLoading, EveryPageHasItsPictureInTheResourceFolder)
{
    QStringList names{QStringLiteral("icon.png")};
    for (const MainPage page : allMainPages)
        if (page != MainPage::launcher)
            names << iconFilename(page);
    for (const QString& name : names) {
        const auto image = BundledSidebarIcon::loadImage(name);
        ASSERT_TRUE(image.has_value()) << name.toStdString();
        EXPECT_GE(image->width(), 36) << name.toStdString();
        EXPECT_EQ(image->width(), image->height());
    }
    EXPECT_FALSE(BundledSidebarIcon::loadImage(QStringLiteral("no-such-picture.png")).has_value());
}

// ---- Reminder ----

struct ReminderCase {
    QString hotkey;
    QString editHotkey;
    QString expected;
};

void PrintTo(const ReminderCase& c, std::ostream* out)
{
    *out << c.hotkey.toStdString() << " / " << c.editHotkey.toStdString();
}

class SidebarReminder : public Sidebar, public ::testing::WithParamInterface<ReminderCase> { };

TEST_P(SidebarReminder, ShowsTheKeysSymbolsOrTheStoredTextUpperCased)
{
    const ReminderCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.hotkey = c.hotkey;
    config.editHotkey = c.editHotkey;
    make(config);
    auto bar = sidebar(redIcons, AppearanceMode::light);
    EXPECT_EQ(bar->reminderText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, SidebarReminder,
    ::testing::Values(ReminderCase{"shift+cmd+space", "shift+opt+space",
                          "入力 [Shift+Super+Space]\n編集 [Alt+Shift+Space]"},
        ReminderCase{"fn", "ctrl+f5", "入力 [Fn]\n編集 [Ctrl+F5]"},
        ReminderCase{"cmd+", "shift+opt+space", "入力 [Super+]\n編集 [Alt+Shift+Space]"},
        ReminderCase{"shift+cmd+space", "hyper+q", "入力 [Shift+Super+Space]\n編集 [HYPER+Q]"}));

TEST_F(Sidebar, ReminderFollowsTheConfiguration)
{
    AppState& state = make();
    auto bar = sidebar(redIcons, AppearanceMode::light);
    AppConfig config = state.config();
    config.hotkey = QStringLiteral("cmd+opt+d");
    state.setConfig(config);
    EXPECT_EQ(bar->reminderText(), QStringLiteral("入力 [Alt+Super+D]\n編集 [Alt+Shift+Space]"));
}

// ---- Screen readers ----

// The rows and the texts the sidebar paints itself are named for screen readers: each row
// a button named by its page's title, the application's name and the hotkey lines texts.
TEST_F(Sidebar, RowsAndDrawnTextsHaveAccessibleNamesAndRoles)
{
    make();
    auto bar = sidebar(redIcons, AppearanceMode::light);
    for (SidebarRow* row : bar->rows()) {
        QAccessibleInterface* row11y = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(row11y, nullptr);
        EXPECT_EQ(row11y->role(), QAccessible::PushButton);
        EXPECT_EQ(row11y->text(QAccessible::Name), title(row->page()));
    }
    const struct {
        const char* objectName;
        QString name;
    } texts[] = {{"appName", QStringLiteral("ボカペル")}, {"hotkeyReminder", bar->reminderText()}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.objectName);
        auto* widget = bar->findChild<MumoText*>(QLatin1String(text.objectName));
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* text11y = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(text11y, nullptr);
        EXPECT_EQ(text11y->role(), QAccessible::StaticText);
        EXPECT_EQ(text11y->text(QAccessible::Name), text.name);
    }
    // Every text in the sidebar, the row titles too, has a name.
    for (MumoText* text : bar->findChildren<MumoText*>())
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name).isEmpty());
}

// ---- Quit ----

// The quit button hands the quit to the windows, which ask first while settings are
// unsaved, as every other quit of the user does.
TEST_F(Sidebar, TheQuitButtonAsksTheWindowsToEndTheProgram)
{
    make();
    auto bar = sidebar(redIcons, AppearanceMode::light);
    int requests = 0;
    QObject::connect(&rig.state().shell(), &Shell::quitRequested, bar, [&] { ++requests; });
    auto* button = bar->findChild<SidebarQuitButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(requests, 1);
}

TEST(SidebarQuit, LabelIsGreyAtRestAndAccentWhileHovered)
{
    test::Backdrop backdrop(Qt::white);
    backdrop.resize(200, 40);
    WindowAppearance::apply(backdrop, AppearanceMode::light);
    auto* button = new SidebarQuitButton(&backdrop);
    button->setGeometry(0, 0, 200, button->sizeHint().height());
    const QRectF label(13, 5, 80, button->height() - 10);
    const auto countOf = [&](QColor color) {
        const QImage image = renderWidget(backdrop);
        int n = 0;
        for (int y = int(label.top()); y < int(label.bottom()); ++y)
            for (int x = int(label.left()); x < int(label.right()); ++x)
                n += colorNear(pixelAt(image, {double(x), double(y)}), color, 12) ? 1 : 0;
        return n;
    };
    EXPECT_GT(countOf(QColor(117, 110, 103)), 5);
    EXPECT_EQ(countOf(QColor(196, 80, 46)), 0);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_GT(countOf(QColor(196, 80, 46)), 5);
    EXPECT_TRUE(colorNear(pixelAt(renderWidget(backdrop), {6, 4}), QColor(252, 238, 232), 0));
}

// ---- A look at it ----

TEST_F(Sidebar, SnapshotsInLightAndDark)
{
    AppState& state = make();
    state.shell().selectPage(MainPage::settings);
    for (const auto& [appearance, name] : {std::pair{AppearanceMode::light, "sidebar-light"},
             std::pair{AppearanceMode::dark, "sidebar-dark"}}) {
        auto bar = sidebar(SidebarIconCache::shared(), appearance);
        EXPECT_FALSE(test::saveWidgetSnapshot(*bar, QString::fromLatin1(name)).isEmpty());
    }
    auto large = sidebar(SidebarIconCache::shared(), AppearanceMode::light, 1.5);
    large->resize(large->width(), 820);
    EXPECT_FALSE(test::saveWidgetSnapshot(*large, QStringLiteral("sidebar-zoom-150")).isEmpty());
    auto missing = sidebar(noIcons, AppearanceMode::dark, 1.5);
    EXPECT_FALSE(
        test::saveWidgetSnapshot(*missing, QStringLiteral("sidebar-emoji-dark")).isEmpty());
}

} // namespace
