#include "Views/Theme/ThemePage.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/MainWindow/AppSidebar.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/MainWindow/ThemeBackgroundView.h"
#include "Views/Theme/AppearancePicker.h"
#include "Views/Theme/ThemeCardGrid.h"
#include "Views/Theme/ThemePanelCard.h"

#include "support/AppStateRig.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QDir>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

AppConfig withTheme(const QString& theme)
{
    return AppStateRig::configWith([&](AppConfig& config) { config.theme = theme; });
}

ThemePanelCard* cardOf(const ThemePage& page, const QString& id)
{
    for (ThemePanelCard* card : page.cards()) {
        if (card->theme().id == id)
            return card;
    }
    return nullptr;
}

QStringList checkedCards(const ThemePage& page)
{
    QStringList ids;
    for (const ThemePanelCard* card : page.cards()) {
        if (card->isChecked())
            ids.append(card->theme().id);
    }
    return ids;
}

TEST(ThemePage, ShowsTheAppearanceAndEveryThemeWithItsPicturesInBothAppearances)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet(withTheme(QStringLiteral("pomuri")));
    showPageInBothAppearances(
        state, MainPage::theme, QStringLiteral("theme-page"), [](QWidget& shown) {
            auto* page = qobject_cast<ThemePage*>(&shown);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->cards().size(), 16);
            for (qsizetype index = 0; index < page->cards().size(); ++index) {
                const ThemePanelCard& card = *page->cards()[index];
                EXPECT_EQ(card.theme(), ThemeCatalog::all()[index]);
                EXPECT_EQ(card.accessibleName(), ThemeCatalog::all()[index].name);
                EXPECT_EQ(card.width(), ThemePanelCard::cardWidth);
                EXPECT_EQ(card.showsStickerRow(), card.theme().id != ThemeCatalog::noneID());
            }
            EXPECT_EQ(checkedCards(*page), QStringList{QStringLiteral("pomuri")});
            EXPECT_EQ(page->appearancePicker()->value(), QStringLiteral("system"));
            // No segment's title is cut.
            const AppearancePicker& picker = *page->appearancePicker();
            EXPECT_EQ(picker.width(), 310);
            for (int index = 0; index < 3; ++index) {
                EXPECT_GE(picker.segmentRect(index).width() - 8,
                    QFontMetrics(picker.font())
                        .horizontalAdvance(AppearancePicker::titles()[index]))
                    << index;
            }
            // 1100 wide less the sidebar and the margins: three columns.
            EXPECT_EQ(page->grid()->columnCount(), 3);
        });
    // The cards shown loaded their previews and stickers through the cache.
    EXPECT_GE(state.shell().themeImageCount(), 3 * 3);
}

TEST(ThemePage, CardsFillColumnsOf216PointsTwelveApart)
{
    struct Case {
        int width;
        int columns;
    };
    const Case cases[] = {{100, 1}, {400, 1}, {443, 1}, {444, 2}, {700, 3}, {1000, 4}};
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    ThemeCardGrid grid;
    for (const ThemeDefinition& theme : ThemeCatalog::all())
        grid.addCard(new ThemePanelCard(state, theme, false));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ThemeCardGrid::columnCount(c.width), c.columns);
        grid.resize(c.width, grid.heightForWidth(c.width));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.width() == c.width; }));
        QSet<int> lefts;
        int bottom = 0;
        for (const QWidget* card : grid.cards()) {
            lefts.insert(card->x());
            EXPECT_EQ(card->x() % 228, 0);
            bottom = std::max(bottom, card->geometry().bottom() + 1);
        }
        EXPECT_EQ(lefts.size(), c.columns);
        EXPECT_EQ(bottom, grid.height()) << "the grid is as tall as its cards";
    }
}

TEST(ThemePage, AClickSwitchesTheThemeAndAFailedSaveKeepsTheSelection)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    ThemePage page(state);
    page.resize(900, 1600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(checkedCards(page), QStringList{QStringLiteral("paw")});

    QTest::mouseClick(cardOf(page, QStringLiteral("tobiwan")), Qt::LeftButton);
    EXPECT_EQ(state.config().theme, QStringLiteral("tobiwan"));
    EXPECT_EQ(rig.store->loadConfig().theme, QStringLiteral("tobiwan"));
    EXPECT_EQ(checkedCards(page), QStringList{QStringLiteral("tobiwan")});

    AppearancePicker& picker = *page.appearancePicker();
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(2).center());
    EXPECT_EQ(state.config().appearance, QStringLiteral("dark"));
    EXPECT_EQ(picker.value(), QStringLiteral("dark"));

    // The configuration file cannot be replaced: a folder stands in its way.
    QDir(rig.dir.path()).remove(QStringLiteral("config.json"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("config.json/x")));
    QTest::mouseClick(cardOf(page, QStringLiteral("none")), Qt::LeftButton);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(1).center());
    EXPECT_EQ(checkedCards(page), QStringList{QStringLiteral("tobiwan")});
    EXPECT_EQ(picker.value(), QStringLiteral("dark"));
    EXPECT_EQ(rig.alerts->requests.size(), 2);
}

TEST(ThemePage, TheSelectedCardKeepsItsAccentBorderUnderThePointer)
{
    AppStateRig rig;
    ThemePage page(rig.makeQuiet());
    page.resize(900, 1600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ThemePanelCard& selected = *cardOf(page, QStringLiteral("paw"));
    ThemePanelCard& other = *cardOf(page, QStringLiteral("pomuri"));
    const auto hover = [](ThemePanelCard& card, bool inside) {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(&card, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&card, &leave);
        }
    };
    const QColor accent = Color::mumoAccent.color(selected);
    const auto borderPixels = [](ThemePanelCard& card) {
        const QImage image = card.grab().toImage();
        const int y = image.height() / 2;
        return std::pair{image.pixelColor(0, y), image.pixelColor(1, y)};
    };

    struct Case {
        ThemePanelCard* card;
        bool hovered;
        double width;
        bool accent;
    };
    const Case cases[] = {
        {&selected, false, 2, true},
        {&selected, true, 2, true},
        {&other, false, 1, false},
        {&other, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card->theme().id.toStdString() + (c.hovered ? " hovered" : ""));
        hover(*c.card, c.hovered);
        EXPECT_EQ(c.card->isHovered(), c.hovered);
        EXPECT_EQ(c.card->borderWidth(), c.width);
        EXPECT_EQ(c.card->borderIsAccent(), c.accent);
        const auto [outer, inner] = borderPixels(*c.card);
        EXPECT_EQ(outer == accent, c.accent) << outer.name().toStdString();
        EXPECT_EQ(inner == accent, c.width == 2) << inner.name().toStdString();
    }
    hover(selected, true);
    saveWidgetSnapshot(selected, QStringLiteral("theme-card-selected-hovered"));
}

// The window's background: the plain window colour for "none", the picture over it for a
// theme, light or dark after the window's appearance.
TEST(ThemeBackground, NoneShowsThePlainWindowColourAThemeItsPicture)
{
    struct Case {
        const char* theme;
        AppearanceMode mode;
        bool plain;
    };
    const Case cases[] = {
        {"none", AppearanceMode::light, true},
        {"none", AppearanceMode::dark, true},
        {"paw", AppearanceMode::light, false},
        {"paw", AppearanceMode::dark, false},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("main-window-%1-%2")
                                 .arg(QString::fromUtf8(c.theme),
                                     c.mode == AppearanceMode::dark ? QStringLiteral("dark")
                                                                    : QStringLiteral("light"));
        SCOPED_TRACE(name.toStdString());
        AppStateRig rig;
        AppState& state = rig.makeQuiet(withTheme(QString::fromUtf8(c.theme)));
        state.shell().selectPage(MainPage::theme);
        MainWindow window(state);
        WindowAppearance::apply(window, c.mode);
        window.resize(MainWindow::minimumWidth, 640);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage();
        const MumoRGB expected = Color::mumoBackground.rgb(c.mode == AppearanceMode::dark);
        // In the page's left margin, where only the background shows.
        const QColor pixel
            = shown.pixelColor(window.sidebar()->geometry().right() + 10, shown.height() / 2);
        EXPECT_EQ(pixel == QColor(expected.red, expected.green, expected.blue), c.plain)
            << pixel.name().toStdString();
        saveWidgetSnapshot(window, name);
    }
}

} // namespace
