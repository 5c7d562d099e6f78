#include "Views/Settings/Cards/SoundSettingsCard.h"

#include "Settings/SoundCatalog.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/SymbolIcon.h"
#include "Views/Kit/Controls/WheelPassThrough.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SoundSettingRow.h"

#include "support/AppStateRig.h"
#include "support/MenuTitles.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Preview = FakeSoundPlayer::Preview;

class SoundCard : public ::testing::Test {
protected:
    void build(const AppConfig& config = AppConfig::defaults())
    {
        rig.makeQuiet(config);
        card = std::make_unique<SoundSettingsCard>(rig.state());
        card->resize(900, 300);
    }
    SoundSettingRow* row(SoundEvent event) const
    {
        for (SoundSettingRow* row : card->rows()) {
            if (row->event() == event)
                return row;
        }
        return nullptr;
    }
    // Chooses a menu entry as the user does.
    void choose(SoundEvent event, const QString& title)
    {
        QComboBox* menu = row(event)->menu();
        const int index = menu->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }
    Settings& settings() { return rig.state().settings(); }
    QString draftSound(SoundEvent event)
    {
        return settings().settingsDraft().draft.sounds.get(event);
    }
    const QList<Preview>& previews() const { return rig.sound->previews; }

    AppStateRig rig;
    std::unique_ptr<SoundSettingsCard> card;
};

TEST_F(SoundCard, ShowsEveryEventInOrderWithItsMenuOfSilenceAndTheTwelveSounds)
{
    build();
    EXPECT_EQ(card->explanation()->text(),
        QStringLiteral("音量は各行のスライダーで決められます（システムの音量も掛かります）"));
    QStringList titles;
    QStringList shown;
    for (SoundSettingRow* row : card->rows()) {
        titles.append(row->findChild<MumoText*>(QStringLiteral("soundEventTitle"))->text());
        shown.append(row->menu()->currentText());
    }
    EXPECT_EQ(titles,
        QStringList({"録音開始", "録音終了", "文字起こし完了", "スクリーンショット", "エラー"}));
    // No sound stored: the events' defaults.
    EXPECT_EQ(shown, QStringList({"なし", "なし", "なし", "シャッター", "ブブッ"}));

    QComboBox* menu = row(SoundEvent::done)->menu();
    ASSERT_EQ(menu->count(), 13);
    EXPECT_EQ(menu->itemText(0), QStringLiteral("なし"));
    EXPECT_EQ(menu->itemData(0).toString(), QString());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(menu->itemText(i + 1), SoundCatalog::bundledSounds()[i].title);
        EXPECT_EQ(menu->itemData(i + 1).toString(), SoundCatalog::bundledSounds()[i].id);
    }
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("文字起こし完了"));
    // Each menu as wide as its longest title.
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    for (SoundSettingRow* each : card->rows())
        EXPECT_TRUE(showsEveryTitleWhole(*each->menu()));
    SoundSettingRow* error = row(SoundEvent::error);
    EXPECT_EQ(error->speaker()->name(), QStringLiteral("speaker.wave.2.fill"));
    EXPECT_EQ(error->volume()->toolTip(), QStringLiteral("音量"));
    EXPECT_EQ(error->volume()->width(), 140);
    EXPECT_EQ(error->previewButton()->text(), QStringLiteral("試聴"));
}

TEST_F(SoundCard, ChoosingPlaysOnlyANewSoundAndSilenceRestsTheRow)
{
    build();
    SoundSettingRow* stop = row(SoundEvent::recordStop);
    EXPECT_FALSE(stop->volume()->isEnabled());
    EXPECT_FALSE(stop->previewButton()->isEnabled());

    choose(SoundEvent::recordStop, QStringLiteral("ベル"));
    EXPECT_EQ(draftSound(SoundEvent::recordStop), QStringLiteral("bell_down"));
    EXPECT_EQ(previews(), QList<Preview>({{QStringLiteral("bell_down"), 1.0}}));
    EXPECT_TRUE(stop->volume()->isEnabled());
    EXPECT_TRUE(stop->previewButton()->isEnabled());

    // The same sound again plays nothing.
    choose(SoundEvent::recordStop, QStringLiteral("ベル"));
    EXPECT_EQ(previews().size(), 1);

    // Silence plays nothing, and the row's slider and button rest.
    choose(SoundEvent::recordStop, QStringLiteral("なし"));
    EXPECT_EQ(draftSound(SoundEvent::recordStop), QString());
    EXPECT_EQ(previews().size(), 1);
    EXPECT_FALSE(stop->volume()->isEnabled());
    EXPECT_FALSE(stop->previewButton()->isEnabled());
    // Silence is this event's saved default: nothing is left unsaved.
    EXPECT_FALSE(settings().settingsDraft().hasUnsavedChanges(rig.state().config()));

    // Another event's default counts as chosen: picking it again plays nothing.
    choose(SoundEvent::screenshot, QStringLiteral("シャッター"));
    EXPECT_EQ(previews().size(), 1);
    // A sound plays at the row's draft volume.
    DesktopSettingsDraft draft = settings().settingsDraft();
    draft.soundVolumes.set(SoundEvent::screenshot, 0.35);
    settings().setSettingsDraft(draft);
    choose(SoundEvent::screenshot, QStringLiteral("ポップ"));
    EXPECT_EQ(previews().last(), (Preview{QStringLiteral("pop"), 0.35}));
    // The configuration stays as it was.
    EXPECT_EQ(rig.state().config().sounds.get(SoundEvent::screenshot), QStringLiteral("shutter"));
}

TEST_F(SoundCard, TheSelectionGoesThroughTheSettingsOfTheState)
{
    build();
    Settings& s = settings();
    s.setSoundSelection(SoundEvent::done, QStringLiteral("no-such-sound"));
    // An unknown id stores the event's default (silence here), which plays nothing.
    EXPECT_EQ(s.soundSelection(SoundEvent::done), QString());
    EXPECT_TRUE(previews().isEmpty());
    s.setSoundSelection(SoundEvent::error, QStringLiteral("buzz"));
    EXPECT_EQ(previews(), QList<Preview>({{QStringLiteral("buzz"), 1.0}}));
    EXPECT_EQ(row(SoundEvent::error)->menu()->currentText(), QStringLiteral("ブー"));
    // Silence has nothing to play.
    s.previewDraftSound(SoundEvent::recordStart);
    EXPECT_EQ(previews().size(), 1);
}

TEST_F(SoundCard, TheSliderPlaysOnlyWhenLetGoAtTheRoundedVolume)
{
    build();
    SoundSettingRow* error = row(SoundEvent::error);
    QSlider* slider = error->volume();
    EXPECT_EQ(slider->value(), 100);

    slider->setSliderDown(true);
    slider->setSliderPosition(80);
    slider->setSliderPosition(42);
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_DOUBLE_EQ(settings().settingsDraft().soundVolumes.get(SoundEvent::error), 0.42);
    slider->setSliderDown(false);
    EXPECT_EQ(previews(), QList<Preview>({{QStringLiteral("buzz2"), 0.42}}));

    // A real drag of the handle with the mouse.
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    const int before = int(previews().size());
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QPoint handle
        = slider->style()
              ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
              .center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    ASSERT_TRUE(slider->isSliderDown());
    QTest::mouseMove(slider, QPoint(slider->width() / 10, slider->height() / 2));
    EXPECT_EQ(previews().size(), before);
    QTest::mouseRelease(
        slider, Qt::LeftButton, {}, QPoint(slider->width() / 10, slider->height() / 2));
    ASSERT_EQ(previews().size(), before + 1);
    EXPECT_LT(previews().last().volume, 0.42);
    EXPECT_DOUBLE_EQ(
        previews().last().volume, settings().settingsDraft().soundVolumes.get(SoundEvent::error));

    // A step from the keyboard is a finished change.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(previews().size(), before + 2);
}

TEST_F(SoundCard, TheListenButtonPlaysTheDraftEvenAtNoVolume)
{
    build();
    SoundSettingRow* shot = row(SoundEvent::screenshot);
    DesktopSettingsDraft draft = settings().settingsDraft();
    draft.soundVolumes.set(SoundEvent::screenshot, 0);
    settings().setSettingsDraft(draft);
    EXPECT_EQ(shot->volume()->value(), 0);
    EXPECT_TRUE(shot->previewButton()->isEnabled());
    QTest::mouseClick(shot->previewButton(), Qt::LeftButton);
    EXPECT_EQ(previews(), QList<Preview>({{QStringLiteral("shutter"), 0.0}}));
}

TEST_F(SoundCard, OnAScrollingPageTheWheelPassesOverTheRowsUntilOneHasTheFocus)
{
    build();
    QScrollArea page;
    WheelPassThrough::install(page);
    page.setWidgetResizable(true);
    page.setWidget(card.get());
    // The card stays the fixture's.
    const auto handBack = qScopeGuard([&page] { page.takeWidget(); });
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    SoundSettingRow* shot = row(SoundEvent::screenshot);
    // Whether the control kept the turn; one it leaves goes on to the scrolling page.
    const auto turn = [](QWidget* control) {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
        return wheel.isAccepted();
    };

    EXPECT_FALSE(turn(shot->menu()));
    EXPECT_FALSE(turn(shot->volume()));
    EXPECT_EQ(draftSound(SoundEvent::screenshot), QStringLiteral("shutter"));
    EXPECT_DOUBLE_EQ(settings().settingsDraft().soundVolumes.get(SoundEvent::screenshot), 1.0);
    EXPECT_TRUE(previews().isEmpty());

    shot->menu()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shot->menu()->hasFocus(); }, 30000));
    EXPECT_TRUE(turn(shot->menu()));
    EXPECT_NE(draftSound(SoundEvent::screenshot), QStringLiteral("shutter"));
    EXPECT_EQ(previews().size(), 1);
}

} // namespace
