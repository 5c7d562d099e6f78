#include "Views/MainWindow/AppSidebar.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Shell/MainPageInfo.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/TextWrapping.h"
#include "Views/Launcher/LauncherGridSymbol.h"
#include "Views/MainWindow/BundledSidebarIcon.h"
#include "Views/MainWindow/SidebarQuitButton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

// The row's highlight sits this far in from the sidebar's edges (sides) and from the
// neighbouring rows (top and bottom).
constexpr int rowInsetX = 8;
constexpr int rowInsetY = 1;

// Left and right of the hotkey reminder.
constexpr int reminderPadding = 18;

// `child` inside a plain holder with the given padding.
QWidget* padded(QWidget* child, int left, int top, int right, int bottom)
{
    auto* holder = new QWidget(child->parentWidget());
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    layout->addWidget(child);
    return holder;
}

// Built inside `sidebar`, whose text zoom its fonts take.
QWidget* header(QWidget& sidebar, SidebarIconCache& icons)
{
    auto* box = new QWidget(&sidebar);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(18, 20, 18, 16);
    layout->setSpacing(7);
    box->setFont(MumoFont::scaled(sidebar, 18, QFont::Bold));
    layout->addWidget(
        new BundledSidebarIcon(QStringLiteral("icon.png"), QStringLiteral("\U0001F399"), 20,
            MumoFont::scaled(sidebar, 20, QFont::Bold), icons),
        0, Qt::AlignVCenter);
    auto* name = new MumoText(QStringLiteral("ボカペル"), box);
    name->setObjectName(QStringLiteral("appName"));
    name->setMinimumScaleFactor(0.8);
    layout->addWidget(name, 1, Qt::AlignVCenter);
    return box;
}

} // namespace

SidebarRow::SidebarRow(MainPage page, SidebarIconCache& icons, QWidget* parent)
    : QAbstractButton(parent)
    , m_page(page)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row paints its title itself; screen readers get it as the button's name.
    setAccessibleName(title(page));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(rowInsetX + 10, rowInsetY + 8, rowInsetX + 10, rowInsetY + 8);
    layout->setSpacing(8);
    QWidget* icon = nullptr;
    if (page == MainPage::launcher)
        icon = new LauncherGridSymbol(MumoFont::scaled(*this, 15, QFont::DemiBold));
    else
        icon = new BundledSidebarIcon(iconFilename(page), fallbackEmoji(page), 18,
            MumoFont::scaled(*this, 18, QFont::Bold), icons);
    icon->setObjectName(QStringLiteral("rowIcon"));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* text = new MumoText(title(page));
    text->setObjectName(QStringLiteral("rowTitle"));
    text->setMinimumScaleFactor(0.75);
    layout->addWidget(text, 1, Qt::AlignVCenter);
}

void SidebarRow::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    update();
}

QRect SidebarRow::highlightRect() const
{
    return rect().adjusted(rowInsetX, rowInsetY, -rowInsetX, -rowInsetY);
}

QSize SidebarRow::sizeHint() const
{
    return layout()->sizeHint();
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_current)
        MumoPainting::fillRounded(painter, highlightRect(), Color::mumoAccentSoft.color(*this));
    if (m_focusRing.isVisible(*this))
        FocusRing::draw(
            painter, highlightRect(), Color::mumoAccent.color(*this), MumoPainting::cornerRadius);
}

void SidebarRow::focusInEvent(QFocusEvent* event)
{
    m_focusRing.focusIn(event->reason());
    QAbstractButton::focusInEvent(event);
}

AppSidebar::AppSidebar(AppState& state, QWidget* parent)
    : AppSidebar(state, SidebarIconCache::shared(), parent)
{
}

AppSidebar::AppSidebar(AppState& state, SidebarIconCache& icons, QWidget* parent)
    : ThemedSurface(parent)
    , m_state(state)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea(this);
    m_scroller = scroller;
    scroller->setObjectName(QStringLiteral("sidebarScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The themed surface shows through behind the column.
    scroller->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroller);

    // Built inside the sidebar (whose zoom their fonts take), then moved into the scroller.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("sidebarColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header(*this, icons));
    for (const MainPage page : allMainPages) {
        auto* row = new SidebarRow(page, icons, this);
        connect(row, &QAbstractButton::clicked, this,
            [this, page] { m_state.shell().selectPage(page); });
        m_rows.append(row);
        layout->addWidget(row);
    }
    // Pushes the reminder and the quit button to the foot, keeping a little space.
    layout->addSpacing(8);
    layout->addStretch(1);

    m_reminder = new MumoText(QString(), this);
    m_reminder->setObjectName(QStringLiteral("hotkeyReminder"));
    m_reminder->setFont(MumoFont::scaled(*this, 12));
    m_reminder->setColorToken(&Color::mumoSub);
    m_reminder->setWrapping(true);
    layout->addWidget(padded(m_reminder, reminderPadding, 0, reminderPadding, 2));
    auto* quit = new SidebarQuitButton(this);
    // The windows end the program, asking first while settings are unsaved.
    connect(quit, &QAbstractButton::clicked, this, [this] { m_state.shell().requestQuit(); });
    layout->addWidget(padded(quit, 18, 6, 18, 14));
    scroller->setWidget(column);
    column->setAutoFillBackground(false);

    m_reminder->setText(reminderText(state.config()));
    connect(&state, &AppState::configChanged, this, [this] {
        m_reminder->setText(reminderText(m_state.config()));
        fitWidth();
    });
    // The scroll bar shows exactly while there is something to scroll.
    connect(scroller->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AppSidebar::fitWidth);
    fitWidth();
    connect(&state.shell(), &Shell::selectedPageChanged, this, &AppSidebar::showSelection);
    showSelection();
}

QString AppSidebar::reminderText() const
{
    return m_reminder->text();
}

QString AppSidebar::reminderText(const AppConfig& config)
{
    return QStringLiteral("入力 [") + HotkeyDisplayText::of(config.hotkey)
        + QStringLiteral("]\n編集 [") + HotkeyDisplayText::of(config.editHotkey)
        + QStringLiteral("]");
}

void AppSidebar::fitWidth()
{
    // The reminder's keys are never broken nor cut: at a small text zoom, or beside the
    // scroll bar of a short window, its paddings leave less room than a key needs.
    const QScrollBar* bar = m_scroller->verticalScrollBar();
    const bool scrolls = bar->maximum() > bar->minimum();
    const int needed = reminderPadding * 2
        + TextWrapping::widestWord(m_reminder->text(), m_reminder->font())
        + (scrolls ? bar->sizeHint().width() : 0);
    setFixedWidth(std::max(int(std::lround(170 * MumoEnvironment::fontScale(*this))), needed));
}

void AppSidebar::showSelection()
{
    for (SidebarRow* row : m_rows)
        row->setCurrent(row->page() == m_state.shell().selectedPage());
}

} // namespace vocapel
