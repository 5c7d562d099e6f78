#include "Views/Settings/Rows/SettingField.h"
#include "Views/Settings/Rows/SettingPicker.h"
#include "Views/Settings/Rows/SettingToggle.h"

#include "Views/Kit/Text/MumoText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(SettingField, EveryKeystrokeGoesIntoTheBindingUnchecked)
{
    QString held = QStringLiteral("60");
    int writes = 0;
    SettingField row(QStringLiteral("自動確定（秒）"), QStringLiteral("10 秒以上"),
        {[&] { return held; },
            [&](const QString& text) {
                held = text;
                ++writes;
            }});
    EXPECT_EQ(row.field()->text(), QStringLiteral("60"));
    EXPECT_EQ(row.help()->text(), QStringLiteral("10 秒以上"));
    EXPECT_EQ(row.field()->width(), 180);

    row.field()->selectAll();
    QTest::keyClicks(row.field(), QStringLiteral("abc"));
    EXPECT_EQ(held, QStringLiteral("abc"));
    EXPECT_EQ(writes, 3);

    held = QStringLiteral("5");
    row.refresh();
    EXPECT_EQ(row.field()->text(), QStringLiteral("5"));
}

TEST(SettingToggle, FollowsAndWritesItsBinding)
{
    bool on = true;
    QList<bool> written;
    SettingToggle row(QStringLiteral("起動時にウィンドウを表示"),
        {[&] { return on; },
            [&](const bool& value) {
                on = value;
                written.append(value);
            }});
    EXPECT_TRUE(row.toggle()->isChecked());
    row.toggle()->click();
    EXPECT_FALSE(on);
    EXPECT_EQ(written, QList<bool>({false}));

    on = true;
    row.refresh();
    EXPECT_TRUE(row.toggle()->isChecked());
    // Showing the bound value writes nothing back.
    EXPECT_EQ(written.size(), 1);
}

TEST(SettingToggle, ShowsTheBindingsValueWhenTheBindingRefusesAChange)
{
    // A binding that keeps its value, as a login item the desktop would not register.
    int attempts = 0;
    SettingToggle row(QStringLiteral("ログイン時に自動で起動"),
        {[] { return false; }, [&](const bool&) { ++attempts; }});
    row.toggle()->click();
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(row.toggle()->isChecked());
}

TEST(SettingPicker, WritesTheChosenValueAndShowsWhatTheBindingHolds)
{
    QString held = QStringLiteral("hold");
    QStringList written;
    SettingPicker row(QStringLiteral("録音方式"),
        {[&] { return held; },
            [&](const QString& value) {
                written.append(value);
                held = value;
            }},
        {{QStringLiteral("トグル"), QStringLiteral("toggle")},
            {QStringLiteral("押しっぱなし"), QStringLiteral("hold")}});
    EXPECT_EQ(row.menu()->currentText(), QStringLiteral("押しっぱなし"));
    EXPECT_EQ(row.menu()->width(), SettingPicker::menuWidth);

    row.menu()->setCurrentIndex(0);
    emit row.menu()->activated(0);
    EXPECT_EQ(written, QStringList({"toggle"}));

    // A value of no entry shows none; new entries show the value again.
    held = QStringLiteral("gone");
    row.refresh();
    EXPECT_EQ(row.menu()->currentIndex(), -1);
    row.setOptions({{QStringLiteral("システムのデフォルト"), QString()},
        {QStringLiteral("gone (未接続)"), QStringLiteral("gone")}});
    EXPECT_EQ(row.menu()->currentText(), QStringLiteral("gone (未接続)"));
    EXPECT_EQ(written.size(), 1) << "showing writes nothing";
}

} // namespace
