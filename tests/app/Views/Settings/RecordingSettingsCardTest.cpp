#include "Views/Settings/Cards/RecordingSettingsCard.h"

#include "Audio/InputDevices.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SettingField.h"
#include "Views/Settings/Rows/SettingPicker.h"
#include "Views/Settings/Rows/SettingToggle.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const AudioInputDevice usbMic{1, QStringLiteral("usb-mic-uid"), QStringLiteral("USB マイク")};
const AudioInputDevice headset{2, QStringLiteral("headset-uid"), QStringLiteral("ヘッドセット")};

class RecordingCard : public ::testing::Test {
protected:
    void build(const AppConfig& config = AppConfig::defaults())
    {
        rig.makeQuiet(config);
        rig.state().devices().refresh();
        card = std::make_unique<RecordingSettingsCard>(rig.state());
        card->resize(900, 400);
    }
    const DesktopSettingsDraft& draft() { return rig.state().settings().settingsDraft(); }
    static QStringList titles(SettingPicker* picker)
    {
        QStringList all;
        for (int i = 0; i < picker->menu()->count(); ++i)
            all.append(picker->menu()->itemText(i));
        return all;
    }
    // Chooses a menu entry as the user does.
    static void choose(SettingPicker* picker, const QString& title)
    {
        const int index = picker->menu()->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        picker->menu()->setCurrentIndex(index);
        emit picker->menu()->activated(index);
    }

    AppStateRig rig;
    std::unique_ptr<RecordingSettingsCard> card;
};

TEST_F(RecordingCard, ShowsTheDraftsRecordingSettings)
{
    rig.devices = {usbMic, headset};
    build(AppStateRig::configWith([](AppConfig& config) {
        config.recordStyle = QStringLiteral("hold");
        config.audioRetention = QStringLiteral("all");
        config.maxSeconds = 240;
    }));
    EXPECT_TRUE(card->billingGuidance()->toggle()->isChecked());
    EXPECT_EQ(card->maxSeconds()->field()->text(), QStringLiteral("240"));
    EXPECT_EQ(card->maxSeconds()->help()->text(), QStringLiteral("整数、最小 10・既定 180"));
    EXPECT_EQ(titles(card->recordStyle()),
        QStringList(
            {"トグル（押して開始 / もう一度で確定）", "押しっぱなし（押している間だけ録音）"}));
    EXPECT_EQ(card->recordStyle()->menu()->currentText(),
        QStringLiteral("押しっぱなし（押している間だけ録音）"));
    EXPECT_EQ(titles(card->microphone()),
        QStringList({"システムのデフォルト", "USB マイク", "ヘッドセット"}));
    EXPECT_EQ(card->microphone()->menu()->currentText(), QStringLiteral("システムのデフォルト"));
    EXPECT_EQ(card->microphone()->menu()->width(), SettingPicker::menuWidth);
    EXPECT_EQ(titles(card->retention()),
        QStringList({"保持しない", "失敗したときだけ保持", "すべて保持"}));
    EXPECT_EQ(card->retention()->menu()->currentText(), QStringLiteral("すべて保持"));
}

TEST_F(RecordingCard, EveryControlWritesTheDraftOnly)
{
    build();
    const AppConfig saved = rig.state().config();
    card->billingGuidance()->toggle()->click();
    EXPECT_TRUE(draft().billingGuidanceDismissed);
    card->billingGuidance()->toggle()->click();
    EXPECT_FALSE(draft().billingGuidanceDismissed);

    // Any text stays as typed; the save checks it.
    for (const char* typed : {"5", "abc", " 300 "}) {
        card->maxSeconds()->field()->selectAll();
        QTest::keyClicks(card->maxSeconds()->field(), QString::fromUtf8(typed));
        EXPECT_EQ(draft().draft.maxSeconds, QString::fromUtf8(typed));
    }

    choose(card->recordStyle(), QStringLiteral("押しっぱなし（押している間だけ録音）"));
    EXPECT_EQ(draft().draft.recordStyle, QStringLiteral("hold"));
    const bool muted = draft().draft.muteWhileRecording;
    card->mute()->toggle()->click();
    EXPECT_EQ(draft().draft.muteWhileRecording, !muted);
    choose(card->retention(), QStringLiteral("保持しない"));
    EXPECT_EQ(draft().draft.audioRetention, QStringLiteral("none"));

    EXPECT_EQ(rig.state().config(), saved);
    EXPECT_TRUE(draft().hasUnsavedChanges(rig.state().config()));
}

// Typed with the input method on, the seconds are read; a text that is no number keeps the
// saved value, and the row says so after the save until its text changes.
TEST_F(RecordingCard, TheSecondsRowSaysWhenTheSaveKeptTheSavedValue)
{
    build();
    card->show();
    Settings& settings = rig.state().settings();
    // Replaces the field's text as an input method commits it.
    const auto type = [&](const QString& text) {
        QLineEdit* field = card->maxSeconds()->field();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        if (text.isEmpty())
            return;
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    };
    auto* notice = card->findChild<MumoText*>(QStringLiteral("maxSecondsNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    type(QStringLiteral("\u3000６０\u3000"));
    settings.save();
    EXPECT_EQ(rig.state().config().maxSeconds, 60);
    EXPECT_EQ(card->maxSeconds()->field()->text(), QStringLiteral("60"));
    EXPECT_FALSE(notice->isVisible());

    type(QStringLiteral("abc"));
    settings.save();
    EXPECT_EQ(rig.state().config().maxSeconds, 60);
    EXPECT_EQ(card->maxSeconds()->field()->text(), QStringLiteral("60"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("整数として読めないため、60 秒のままにしました"));
    EXPECT_FALSE(
        saveWidgetSnapshot(*card, QStringLiteral("recording-card-seconds-kept")).isEmpty());

    type(QString());
    EXPECT_FALSE(notice->isVisible()) << "the row's text changed";
    settings.save();
    EXPECT_EQ(notice->text(), QStringLiteral("空欄のため、60 秒のままにしました"));
    EXPECT_TRUE(notice->isVisible());

    // Another save that reads the seconds clears it.
    type(QStringLiteral("90"));
    settings.save();
    EXPECT_EQ(rig.state().config().maxSeconds, 90);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(RecordingCard, AnUnpluggedMicrophoneStaysChosenUnderItsLastNameElseItsId)
{
    rig.devices = {usbMic, headset};
    build(AppStateRig::configWith(
        [](AppConfig& config) { config.inputDevice = QStringLiteral("headset-uid"); }));
    EXPECT_EQ(card->microphone()->menu()->currentText(), QStringLiteral("ヘッドセット"));

    // Unplugged while the page is shown.
    rig.devices = {usbMic};
    rig.state().devices().refresh();
    EXPECT_EQ(titles(card->microphone()),
        QStringList({"システムのデフォルト", "USB マイク", "ヘッドセット (未接続)"}));
    EXPECT_EQ(card->microphone()->menu()->currentText(), QStringLiteral("ヘッドセット (未接続)"));

    // Leaving it removes the entry.
    choose(card->microphone(), QStringLiteral("USB マイク"));
    EXPECT_EQ(draft().draft.inputDevice, usbMic.uid);
    EXPECT_EQ(titles(card->microphone()), QStringList({"システムのデフォルト", "USB マイク"}));

    // A device not seen in this run shows by its id; a failed listing lists none.
    DesktopSettingsDraft unseen = draft();
    unseen.draft.inputDevice = QStringLiteral("old-uid");
    rig.state().settings().setSettingsDraft(unseen);
    EXPECT_EQ(card->microphone()->menu()->currentText(), QStringLiteral("old-uid (未接続)"));
    rig.devicesFail = true;
    rig.state().devices().refresh();
    EXPECT_EQ(
        titles(card->microphone()), QStringList({"システムのデフォルト", "old-uid (未接続)"}));
    choose(card->microphone(), QStringLiteral("システムのデフォルト"));
    EXPECT_EQ(draft().draft.inputDevice, QString());
    EXPECT_EQ(titles(card->microphone()), QStringList({"システムのデフォルト"}));
}

TEST_F(RecordingCard, TheRetentionNoteNamesTheRealRecordingsFolder)
{
    build();
    const QString text = card->retentionNote()->text();
    const QString folder = QDir::cleanPath(rig.dir.path() + QStringLiteral("/recordings"));
    const QString home = QDir::homePath();
    const QString shown = folder.startsWith(home + QLatin1Char('/'))
        ? QStringLiteral("~") + folder.mid(home.size())
        : folder;
    EXPECT_EQ(text,
        QStringLiteral("保存先: ") + shown
            + QStringLiteral("（履歴が300件を超えた分は録音ごと自動削除されます）"));
    EXPECT_FALSE(text.contains(QStringLiteral("Library")));
}

} // namespace
