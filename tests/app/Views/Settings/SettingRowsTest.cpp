#include "Views/Settings/SettingField.h"
#include "Views/Settings/SettingToggle.h"

#include "Views/Kit/MumoText.h"

#include <QCheckBox>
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

} // namespace
