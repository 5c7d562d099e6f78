// test-labels: x11
#include "History/History.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/MainPageInfo.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Dictionary/DictionaryPage.h"
#include "Views/FileTranscription/FileDropZone.h"
#include "Views/Home/HomePage.h"
#include "Views/Home/LoginItemSuggestionBanner.h"
#include "Views/Home/UsageEstimateCard.h"
#include "Views/Kit/Controls/TitleFittingMenu.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorGridCell.h"
#include "Views/MainWindow/AppSidebar.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/Theme/AppearancePicker.h"

#include "support/AppStateRig.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The main window as the program builds it (inside the zoom root), at its smallest size.
class MainWindowZoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        root = std::make_unique<ZoomRoot>(
            rig.state(), [this](QWidget* parent) { return new MainWindow(rig.state(), parent); });
        root->resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    AppState& state() { return rig.state(); }
    MainWindow& window() { return *static_cast<MainWindow*>(root->content()); }

    // Shows `page` at `zoom` and waits until the rebuilt content is laid out.
    void show(MainPage page, double zoom)
    {
        state().shell().applyZoom(zoom, false);
        state().shell().selectPage(page);
        // The old content and page go, the new ones show and lay out, and the scroll bars
        // show or hide for the laid-out sizes (all queued).
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return root->content() && root->content()->isVisible() && window().page()
                && window().page()->isVisible() && scrollBarsSettled();
        }));
        // A widget built with the page lays out its own children after the page placed it, and
        // the sidebar widens beside its scroll bar; what stays out of place after that, the
        // checks report.
        static_cast<void>(QTest::qWaitFor([this] { return childrenWithinTheirParents(); }));
    }

    // Shows every page at every step, and checks each with `check`.
    void onEveryPageAtEveryStep(const std::function<void()>& check)
    {
        for (const double zoom : ZoomPolicy::steps) {
            for (const MainPage page : allMainPages) {
                SCOPED_TRACE(
                    "zoom " + std::to_string(zoom) + ", page " + std::to_string(int(page)));
                show(page, zoom);
                check();
            }
        }
    }

    // Every visible widget of the page and the sidebar lies within its parent, but what a
    // view scrolls.
    bool childrenWithinTheirParents()
    {
        QList<QWidget*> widgets = window().page()->findChildren<QWidget*>();
        widgets += window().sidebar()->findChildren<QWidget*>();
        for (const QWidget* widget : std::as_const(widgets)) {
            const QWidget* parent = widget->parentWidget();
            const auto* view = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            if (widget->isVisibleTo(root.get()) && !(view && parent == view->viewport())
                && !parent->rect().contains(widget->geometry()))
                return false;
        }
        return true;
    }

    // Every scroll bar shown as needed is shown exactly when there is something to scroll.
    bool scrollBarsSettled() const
    {
        for (const QScrollArea* scroller : root->findChildren<QScrollArea*>()) {
            const std::pair<const QScrollBar*, Qt::ScrollBarPolicy> bars[]
                = {{scroller->verticalScrollBar(), scroller->verticalScrollBarPolicy()},
                    {scroller->horizontalScrollBar(), scroller->horizontalScrollBarPolicy()}};
            for (const auto& [bar, policy] : bars) {
                if (policy == Qt::ScrollBarAsNeeded
                    && bar->isVisibleTo(scroller) != (bar->maximum() > bar->minimum()))
                    return false;
            }
        }
        return true;
    }

    AppStateRig rig;
    std::unique_ptr<ZoomRoot> root;
};

// The scroll area `widget` scrolls in (the nearest one whose content holds it), if any.
QScrollArea* scrollerOf(const QWidget& widget)
{
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(above))
            return scroller;
    }
    return nullptr;
}

// Inside a table or an editor, which scrolls its own content.
bool insideOwnScrollingView(const QWidget& widget, const QScrollArea* scroller)
{
    for (QWidget* above = widget.parentWidget(); above && above != scroller;
         above = above->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(above))
            return true;
    }
    return false;
}

// `widget` is whole inside every widget above it up to the content it scrolls in (or up to
// `top` without a scroller), and scrolling to it brings it whole into view.
void expectReachable(QWidget& widget, QWidget& top, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    QScrollArea* scroller = scrollerOf(widget);
    QWidget* content = scroller ? scroller->widget() : &top;
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget()) {
        const QRect inside(widget.mapTo(above, QPoint(0, 0)), widget.size());
        EXPECT_TRUE(above->rect().contains(inside))
            << "cut by " << above->metaObject()->className() << ' '
            << above->objectName().toStdString() << ' ' << inside.y() << '+' << inside.height()
            << " in " << above->height();
        if (above == content)
            break;
    }
    if (!scroller)
        return;
    if (qobject_cast<const QAbstractScrollArea*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget)) {
        // An editor or a text field is scrolled to by its cursor alone; its whole area is
        // asked for here.
        const QRect area(widget.mapTo(content, QPoint(0, 0)), widget.size());
        scroller->ensureVisible(
            area.center().x(), area.center().y(), area.width() / 2 + 1, area.height() / 2 + 1);
    } else {
        scroller->ensureWidgetVisible(&widget, 0, 0);
    }
    const QRect shown(widget.mapTo(scroller->viewport(), QPoint(0, 0)), widget.size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(shown))
        << "not brought into view: " << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x'
        << shown.height() << " in " << scroller->viewport()->width() << 'x'
        << scroller->viewport()->height() << ", content " << content->width() << 'x'
        << content->height() << ", scrolled to " << scroller->verticalScrollBar()->value() << " of "
        << scroller->verticalScrollBar()->maximum();
    // Back to the top for the next control.
    scroller->ensureVisible(0, 0, 0, 0);
}

bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget)
        || (qobject_cast<const QAbstractScrollArea*>(&widget)
            && !qobject_cast<const QScrollArea*>(&widget))
        || qobject_cast<const MumoText*>(&widget);
}

QString describe(const QWidget& widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else if (const auto* label = qobject_cast<const MumoText*>(&widget))
        text = label->text();
    return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ')
        + widget.objectName() + QLatin1Char(' ') + text;
}

// Every visible control of the page and the sidebar can be reached, and the sidebar's name,
// row titles and hotkey lines are drawn whole.
void expectEverythingReachable(MainWindow& window, QWidget& top)
{
    QList<QWidget*> widgets = window.page()->findChildren<QWidget*>();
    widgets += window.sidebar()->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisibleTo(&top) || !isControl(*widget)
            || insideOwnScrollingView(*widget, scrollerOf(*widget)))
            continue;
        expectReachable(*widget, top, describe(*widget));
    }
    // The sidebar's texts get the height they need; the application's name and the hotkey
    // lines are never cut short with "…" (the name may shrink a little to fit instead).
    for (const MumoText* text : window.sidebar()->findChildren<MumoText*>()) {
        SCOPED_TRACE(describe(*text).toStdString());
        const int needed = text->hasHeightForWidth() ? text->heightForWidth(text->width())
                                                     : text->sizeHint().height();
        EXPECT_GE(text->height(), needed);
        if (text->objectName() == QLatin1String("appName")
            || text->objectName() == QLatin1String("hotkeyReminder"))
            EXPECT_EQ(text->drawnLines(), text->text().split(QLatin1Char('\n')));
        // A wrapping text breaks between words, none of them wider than the text.
        if (text->hasHeightForWidth()) {
            const QRect lines = QFontMetrics(text->font())
                                    .boundingRect(QRect(0, 0, text->width(), 100000),
                                        Qt::TextWordWrap, text->text());
            EXPECT_LE(lines.width(), text->width());
        }
    }
}

TEST_F(MainWindowZoom, EveryControlOfEveryPageStaysReachableAtEveryZoomStep)
{
    onEveryPageAtEveryStep([this] { expectEverythingReachable(window(), *root); });
}

// On a 1024 × 600 screen with a 36-pixel panel the window's pages get about 1022 × 514 (less
// than the 1100 × 560 of a larger screen): at the text size the program starts with, every
// control is still within reach, by scrolling.
TEST_F(MainWindowZoom, EveryControlStaysReachableInTheWindowOfASmallScreen)
{
    root->resize(1022, 514);
    for (const MainPage page : allMainPages) {
        SCOPED_TRACE("page " + std::to_string(int(page)));
        show(page, 1.0);
        expectEverythingReachable(window(), *root);
    }
    show(MainPage::home, 1.0);
    saveWidgetSnapshot(*root, QStringLiteral("main-window-small-screen-home"));
}

// Every page wraps within the width of the area it scrolls in, at every step: nothing lies
// past its right edge, to be reached only by scrolling sideways, and no text is cut short.
TEST_F(MainWindowZoom, EveryPageWrapsWithinTheWindowWidthAtEveryZoomStep)
{
    for (const double zoom : ZoomPolicy::steps) {
        for (const MainPage page : allMainPages) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", page " + std::to_string(int(page)));
            show(page, zoom);
            QScrollArea* scroller = window().pageScroller();
            EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
            const int right = scroller->viewport()->width();
            for (QWidget* widget : window().page()->findChildren<QWidget*>()) {
                if (!widget->isVisibleTo(root.get()) || insideOwnScrollingView(*widget, scroller))
                    continue;
                const int widgetRight
                    = widget->mapTo(scroller->viewport(), QPoint(widget->width(), 0)).x();
                EXPECT_LE(widgetRight, right) << describe(*widget).toStdString();
                // Nor is a text cut short with "…" for want of room.
                if (const auto* text = qobject_cast<const MumoText*>(widget)) {
                    for (const QString& line : text->drawnLines())
                        EXPECT_FALSE(line.endsWith(u'…')) << describe(*widget).toStdString();
                }
            }
        }
    }
}

// The appearance picker draws its titles itself, cut short with "…" where a segment is too
// narrow: it widens with the text instead.
TEST_F(MainWindowZoom, TheAppearancePickerShowsEveryTitleWholeAtEveryZoomStep)
{
    for (const double zoom : ZoomPolicy::steps) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        show(MainPage::theme, zoom);
        const auto* picker = window().page()->findChild<AppearancePicker*>();
        ASSERT_NE(picker, nullptr);
        const QFontMetrics metrics(picker->font());
        for (int index = 0; index < int(AppearancePicker::titles().size()); ++index) {
            const QString& title = AppearancePicker::titles()[index];
            // The title is drawn four pixels in from each side of its segment.
            EXPECT_GE(picker->segmentRect(index).width() - 8, metrics.horizontalAdvance(title))
                << title.toStdString();
        }
    }
}

// Three steps of Ctrl+= from the design size, on the file page: "ファイルを選ぶ…" and the
// sidebar's foot stay within reach, in both appearances.
TEST_F(MainWindowZoom, FilePageAndSidebarAtThreeStepsUpInLightAndDark)
{
    const double zoom = ZoomPolicy::next(ZoomPolicy::next(ZoomPolicy::next(1.0)));
    ASSERT_DOUBLE_EQ(zoom, 1.5);
    for (const auto& [mode, suffix] :
        {std::pair{AppearanceMode::light, "light"}, std::pair{AppearanceMode::dark, "dark"}}) {
        SCOPED_TRACE(suffix);
        WindowAppearance::apply(*root, mode);
        show(MainPage::fileTranscription, zoom);
        QPushButton* choose = nullptr;
        for (QPushButton* button : window().page()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("ファイルを選ぶ…"))
                choose = button;
        }
        ASSERT_NE(choose, nullptr);
        EXPECT_TRUE(choose->isVisibleTo(root.get()));
        expectReachable(*choose, *root, QStringLiteral("ファイルを選ぶ…"));
        // Inside the dashed outline, clear of its edge, not sitting on it.
        QWidget* zone = window().page()->findChild<FileDropZone*>();
        ASSERT_NE(zone, nullptr);
        const QRect button(choose->mapTo(zone, QPoint(0, 0)), choose->size());
        EXPECT_GE(button.top(), 8);
        EXPECT_LE(button.bottom(), zone->height() - 8) << zone->height();
        expectEverythingReachable(window(), *root);
        saveWidgetSnapshot(*root, QStringLiteral("main-window-file-page-zoom-150-") + suffix);
        // The sidebar scrolled to its foot, where the hotkey lines and the quit button are.
        auto* reminder = window().sidebar()->findChild<MumoText*>(QStringLiteral("hotkeyReminder"));
        ASSERT_NE(reminder, nullptr);
        if (QScrollArea* scroller = scrollerOf(*reminder))
            scroller->ensureWidgetVisible(reminder);
        saveWidgetSnapshot(
            *root, QStringLiteral("main-window-file-page-zoom-150-sidebar-foot-") + suffix);
    }
}

// ---- Texts shown whole ----

// The width a drop-down needs to show `title` whole, as the style lays it out.
int menuWidthFor(const QComboBox& menu, const QString& title)
{
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.editable = menu.isEditable();
    const QSize contents(
        menu.fontMetrics().horizontalAdvance(title) + 2, menu.fontMetrics().height());
    return menu.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &menu).width();
}

// The room a text field gives its text (and its placeholder).
int textRoomOf(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame()
        ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
        : 0;
    const QRect inside
        = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    // The toolkit keeps two pixels on each side of the text.
    return inside.width() - margins.left() - margins.right() - 2 * 2;
}

// The title a menu shows, whole: on one line, or on as many as it needs where the row leaves
// less room than the longest model names take at the largest steps.
void expectChosenTitleWhole(const TitleFittingMenu& menu)
{
    const QString title = menu.currentText();
    if (title.isEmpty() || menu.width() >= menuWidthFor(menu, title))
        return;
    const QFontMetrics metrics = menu.fontMetrics();
    const QRect room = menu.titleRect(menu.width(), menu.height());
    const QRect lines
        = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, title);
    EXPECT_LE(lines.width(), room.width()) << title.toStdString();
    // The lines after the first have the room the menu gained beyond a menu of one line.
    const int gained
        = room.height() - menu.titleRect(menu.width(), menu.sizeHint().height()).height();
    EXPECT_GT(lines.height(), metrics.boundingRect(title).height()) << title.toStdString();
    EXPECT_LE(lines.height() - metrics.boundingRect(title).height(), gained) << title.toStdString();
}

// Every menu title, text field placeholder and drawn text the page shows, whole: none is
// cut at the right of its control, nor below its last line.
void expectPageTextsWhole(MainWindow& window, QWidget& top)
{
    for (QWidget* widget : window.page()->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&top))
            continue;
        SCOPED_TRACE(describe(*widget).toStdString());
        if (const auto* menu = qobject_cast<const TitleFittingMenu*>(widget)) {
            expectChosenTitleWhole(*menu);
        } else if (const auto* menu = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < menu->count(); ++i) {
                if (!menu->itemText(i).isEmpty()) {
                    EXPECT_GE(menu->width(), menuWidthFor(*menu, menu->itemText(i)))
                        << menu->itemText(i).toStdString();
                }
            }
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            // Cut with "…" as the field draws it where it has too little room.
            const QString hint = field->placeholderText();
            if (!hint.isEmpty()) {
                EXPECT_EQ(field->fontMetrics().elidedText(hint, Qt::ElideRight, textRoomOf(*field)),
                    hint);
            }
        } else if (const auto* text = qobject_cast<const MumoText*>(widget)) {
            const int needed = text->hasHeightForWidth() ? text->heightForWidth(text->width())
                                                         : text->minimumSizeHint().height();
            EXPECT_GE(text->height(), needed) << text->text().toStdString();
            // A wrapping text breaks between its words: none of them is wider than the text.
            if (text->hasHeightForWidth()) {
                const QRect lines = QFontMetrics(text->font())
                                        .boundingRect(QRect(0, 0, text->width(), 100000),
                                            Qt::TextWordWrap, text->text());
                EXPECT_LE(lines.width(), text->width()) << text->text().toStdString();
            }
            for (const QString& line : text->drawnLines())
                EXPECT_FALSE(line.endsWith(u'…')) << text->text().toStdString();
        }
    }
}

// The share of its font's size a text is drawn at.
double shrinkOf(const MumoText& text)
{
    return MumoFont::pixelSize(text.drawnFont()) / MumoFont::pixelSize(text.font());
}

// The size of a check box's box as the style draws it.
QSize indicatorOf(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).size();
}

// The menus, key boxes, check boxes and text fields of the settings page, the dictionary's
// table and hints and the launcher page's key line and cards: every text the program writes
// there shows whole at every zoom step.
TEST_F(MainWindowZoom, EveryTextOfMenusFieldsAndLinesShowsWholeAtEveryZoomStep)
{
    onEveryPageAtEveryStep([this] { expectPageTextsWhole(window(), *root); });
}

// Whichever model a menu is set to, its title shows whole in the smallest window at the
// largest steps, on further lines where the row is too narrow for it.
TEST_F(MainWindowZoom, EveryModelTitleShowsWholeWhenChosenAtTheLargestSteps)
{
    for (const double zoom : {1.5, 2.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        show(MainPage::settings, zoom);
        const QList<TitleFittingMenu*> menus
            = window().page()->findChildren<TitleFittingMenu*>(QStringLiteral("modelMenu"));
        ASSERT_FALSE(menus.isEmpty());
        TitleFittingMenu& menu = *menus.first();
        bool wrapped = false;
        for (int i = 0; i < menu.count(); ++i) {
            if (menu.itemText(i).isEmpty())
                continue;
            menu.setCurrentIndex(i);
            // The menu's height follows its title once the page has laid it out again.
            static_cast<void>(QTest::qWaitFor([&] {
                return menu.height() == menu.heightForWidth(menu.width())
                    && childrenWithinTheirParents();
            }));
            expectChosenTitleWhole(menu);
            wrapped = wrapped || menu.height() > menu.sizeHint().height();
        }
        // The longest titles do not fit one line there.
        EXPECT_TRUE(wrapped);
    }
    saveWidgetSnapshot(*window().page(), QStringLiteral("settings-page-model-menu-zoom-200"));
}

// The home page's notices keep their paragraphs readable at every step: where the buttons or
// the link at their right would leave a paragraph less than about fourteen characters a line,
// they go below it, whole inside the notice.
TEST_F(MainWindowZoom, HomeNoticesKeepTheirParagraphsReadableAtEveryZoomStep)
{
    rig.store->addUsage(30, state().currentDate(), ModelProvider::gemini);
    for (const double zoom : ZoomPolicy::steps) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        // Built afresh, so that it reads the day's usage.
        show(MainPage::settings, zoom);
        show(MainPage::home, zoom);
        const auto* home = qobject_cast<const HomePage*>(window().page());
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->loginItemSuggestion(), nullptr);
        ASSERT_NE(home->usageCard(), nullptr);
        for (const QWidget* notice : {static_cast<const QWidget*>(home->loginItemSuggestion()),
                 static_cast<const QWidget*>(home->usageCard())}) {
            for (const MumoText* text : notice->findChildren<MumoText*>()) {
                if (!text->hasHeightForWidth())
                    continue;
                SCOPED_TRACE(text->text().toStdString());
                const QFontMetrics metrics(text->font());
                const int oneLine = metrics.horizontalAdvance(text->text());
                EXPECT_GE(text->width(), std::min(oneLine, 14 * metrics.horizontalAdvance(u'あ')));
            }
            for (const QAbstractButton* button : notice->findChildren<QAbstractButton*>()) {
                const QRect inNotice(button->mapTo(notice, QPoint(0, 0)), button->size());
                EXPECT_TRUE(notice->rect().contains(inNotice)) << button->text().toStdString();
            }
        }
    }
}

// A key in its box keeps the size it has at 100 % (or shrinks no more than there), and a
// check box's box grows with its text.
TEST_F(MainWindowZoom, HotkeyKeysAndCheckBoxesGrowWithTheZoom)
{
    // The controls' style, as every window of the program has it.
    state().shell().applyAppearance(root.get());
    show(MainPage::settings, 1.0);
    QList<double> keyShrinkAt100;
    for (const MumoText* key :
        window().page()->findChildren<MumoText*>(QStringLiteral("hotkeyKeyText")))
        keyShrinkAt100.append(shrinkOf(*key));
    ASSERT_FALSE(keyShrinkAt100.isEmpty());
    QList<QCheckBox*> boxes = window().page()->findChildren<QCheckBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    const QSize boxAt100 = indicatorOf(*boxes.first());

    for (const double zoom : ZoomPolicy::steps) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        show(MainPage::settings, zoom);
        const QList<MumoText*> keys
            = window().page()->findChildren<MumoText*>(QStringLiteral("hotkeyKeyText"));
        ASSERT_EQ(keys.size(), keyShrinkAt100.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i]->text().toStdString());
            EXPECT_GE(shrinkOf(*keys[i]), keyShrinkAt100[i] - 0.01);
        }
        for (const QCheckBox* box : window().page()->findChildren<QCheckBox*>()) {
            if (!box->isVisibleTo(root.get()))
                continue;
            const QSize indicator = indicatorOf(*box);
            EXPECT_GE(indicator.height(), int(boxAt100.height() * zoom)) << indicator.height();
            EXPECT_GE(indicator.width(), int(boxAt100.width() * zoom)) << indicator.width();
            // Within the check box, not cut by it.
            EXPECT_GE(box->height(), indicator.height());
        }
    }
    saveWidgetSnapshot(*window().page(), QStringLiteral("settings-page-zoom-200"));
}

// The dictionary's rows and the launcher editor's cards show their texts whole at every
// step: the table's columns and rows grow with the text, and so do the cards.
TEST_F(MainWindowZoom, DictionaryRowsAndLauncherCardsShowTheirTextsWholeAtEveryZoomStep)
{
    // Entries that fill most of their columns at 100 %.
    ASSERT_TRUE(state().history().upsertDictionary(QStringLiteral("iPhone 15 Pro"),
        QStringLiteral("あいふぉんじゅうご"), QStringLiteral("アイフォン|アイホン")));
    ASSERT_TRUE(state().history().upsertDictionary(
        QStringLiteral("ボカペル"), QStringLiteral("ぼかぺる"), QStringLiteral("ボカペール")));
    for (const double zoom : ZoomPolicy::steps) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        show(MainPage::dictionary, zoom);
        const QTableView* table = window().page()->findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        const QFontMetrics metrics(table->font());
        ASSERT_GE(table->model()->rowCount(), 2);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            // A line of text with the rows' 4 points above and below it.
            EXPECT_GE(table->rowHeight(row), metrics.height() + 2 * 4) << row;
            // The written form and the reading in their columns, the first one after the
            // row's padding.
            for (int column = 0; column < 2; ++column) {
                const QString text = table->model()->index(row, column).data().toString();
                const int padding = column == 0 ? 6 : 0;
                EXPECT_LE(metrics.horizontalAdvance(text), table->columnWidth(column) - padding)
                    << text.toStdString();
            }
        }

        show(MainPage::launcher, zoom);
        int cards = 0;
        for (const LauncherEditorGridCell* cell :
            window().page()->findChildren<LauncherEditorGridCell*>()) {
            if (!cell->card())
                continue;
            ++cards;
            const LauncherEditorCardVisual visual = cell->visual();
            const LauncherLabelFit label = visual.labelDrawn(*cell);
            EXPECT_EQ(
                label.lines.join(QString()).remove(u' '), visual.card.displayLabel().remove(u' '))
                << visual.card.displayLabel().toStdString();
        }
        EXPECT_GT(cards, 0);
    }
    show(MainPage::dictionary, 2.0);
    saveWidgetSnapshot(*root, QStringLiteral("dictionary-page-zoom-200"));
    show(MainPage::launcher, 2.0);
    saveWidgetSnapshot(*root, QStringLiteral("launcher-page-zoom-200"));
}

} // namespace
