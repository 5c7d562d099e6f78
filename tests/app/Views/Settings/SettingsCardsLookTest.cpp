#include "Views/Settings/SettingsPage.h"

#include "Audio/InputDevices.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/PaddedButton.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/MainWindow.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The four cards of the sound, recording, screenshot and general sections.
constexpr const char* cardNames[] = {"screenshotSettingsCard", "soundSettingsCard",
    "recordingAndFormattingSettingsCard", "appBehaviorSettingsCard"};

// Every control of the card lies inside it at no less than its minimum size (menus may
// shorten their entries when `menusMayElide`), and no text is cut.
void expectWhole(QWidget& card, bool menusMayElide = false)
{
    const QRect inside = card.rect();
    for (QWidget* child : card.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&card))
            continue;
        const bool control = qobject_cast<QComboBox*>(child) || qobject_cast<QCheckBox*>(child)
            || qobject_cast<QSlider*>(child) || qobject_cast<QLineEdit*>(child)
            || qobject_cast<PaddedButton*>(child) || qobject_cast<MumoText*>(child);
        if (!control)
            continue;
        const QRect placed(child->mapTo(&card, QPoint(0, 0)), child->size());
        EXPECT_TRUE(inside.contains(placed)) << child->objectName().toStdString();
        if (!child->hasHeightForWidth() && !(menusMayElide && qobject_cast<QComboBox*>(child)))
            EXPECT_GE(child->width(), child->minimumSizeHint().width())
                << child->objectName().toStdString();
        if (auto* text = qobject_cast<MumoText*>(child)) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                << text->text().toStdString();
            for (const QString& line : text->drawnLines())
                EXPECT_FALSE(line.endsWith(u'…')) << text->text().toStdString();
        }
    }
}

TEST(SettingsCards, TheFourDraftCardsLookRightInBothAppearances)
{
    AppStateRig rig;
    rig.devices = {{1, QStringLiteral("usb"), QStringLiteral("USB オーディオ マイク")},
        {2, QStringLiteral("headset"), QStringLiteral("Bluetooth ヘッドセット")}};
    AppState& state = rig.makeQuiet(AppStateRig::configWith([](AppConfig& config) {
        config.inputDevice = QStringLiteral("headset");
        config.sounds.set(SoundEvent::recordStart, QStringLiteral("marimba_up"));
    }));
    state.devices().refresh();
    // The headset was unplugged meanwhile.
    rig.devices.removeLast();
    state.devices().refresh();
    DesktopSettingsDraft draft = state.settings().settingsDraft();
    draft.draft.screenshotFilenameTemplate = QStringLiteral("{yyyyMMdd_HHmmss}_shot");
    draft.soundVolumes.set(SoundEvent::error, 0.4);
    state.settings().setSettingsDraft(draft);
    state.shell().selectPage(MainPage::settings);

    for (const auto& [mode, suffix] :
        {std::pair{AppearanceMode::light, "-light"}, std::pair{AppearanceMode::dark, "-dark"}}) {
        SCOPED_TRACE(suffix);
        MainWindow window(state);
        WindowAppearance::apply(window, mode);
        window.resize(MainWindow::minimumWidth, 640);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* page = qobject_cast<SettingsPage*>(window.page());
        ASSERT_NE(page, nullptr);
        for (const char* name : cardNames) {
            SCOPED_TRACE(name);
            auto* card = page->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(card, nullptr);
            expectWhole(*card);
            EXPECT_FALSE(saveWidgetSnapshot(
                *card, QStringLiteral("settings-") + QLatin1String(name) + suffix)
                             .isEmpty());
        }
    }
}

// At the largest text zoom the rows break into further lines instead of widening the page
// past the window.
TEST(SettingsCards, AtTheLargestZoomTheCardsStayWithinTheWindow)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    state.shell().applyZoom(ZoomPolicy::steps.back(), false);
    state.shell().selectPage(MainPage::settings);
    ZoomRoot root(state, [&state](QWidget* parent) { return new MainWindow(state, parent); });
    root.resize(MainWindow::minimumWidth, 640);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* window = root.findChild<MainWindow*>();
    ASSERT_NE(window, nullptr);
    auto* page = qobject_cast<SettingsPage*>(window->page());
    ASSERT_NE(page, nullptr);
    for (const char* name : cardNames) {
        SCOPED_TRACE(name);
        auto* card = page->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(card, nullptr);
        // The menus keep their widths and shorten their entries, as the zoom row's note says.
        expectWhole(*card, true);
        EXPECT_LE(card->minimumSizeHint().width(), window->pageScroller()->viewport()->width());
        EXPECT_FALSE(
            saveWidgetSnapshot(*card, QStringLiteral("settings-") + QLatin1String(name) + "-200")
                .isEmpty());
    }
}

} // namespace
