#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioOperationError.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QStringList uids(const QList<AudioInputDevice>& devices)
{
    QStringList result;
    for (const AudioInputDevice& device : devices)
        result.append(device.uid);
    return result;
}

} // namespace

TEST(AudioDeviceManager, SortsByNameIgnoringCaseAndKeepsTiesInOrder)
{
    struct Case {
        const char* label;
        QList<AudioInputDevice> devices;
        QStringList expected;
    };
    const Case cases[] = {
        {"lower-case b before upper-case U", {{1, "u", "USB Microphone"}, {2, "b", "built-in mic"}},
            {"b", "u"}},
        {"already ordered", {{1, "b", "built-in mic"}, {2, "u", "USB Microphone"}}, {"b", "u"}},
        {"equal names keep the system's order",
            {{1, "second", "Headset"}, {2, "first", "Array"}, {3, "third", "headset"}},
            {"first", "second", "third"}},
        {"empty list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(uids(AudioDeviceManager::sortedForDisplay(c.devices)), c.expected);
    }
}

TEST(AudioDeviceManager, DeviceIDsDependOnlyOnTheUid)
{
    // The id must mean the same device in every run (no per-process hash seed).
    EXPECT_EQ(AudioDeviceManager::deviceIDForUID(QStringLiteral("vmic")), 0xa46022b4u);
    EXPECT_NE(AudioDeviceManager::deviceIDForUID(QStringLiteral("vmic")),
        AudioDeviceManager::deviceIDForUID(QStringLiteral("vmic2")));
    EXPECT_NE(AudioDeviceManager::deviceIDForUID(QString()), 0u);
}

TEST(AudioOperationError, DescribesOperationAndStatus)
{
    struct Case {
        const char* operation;
        qint32 status;
        const char* expected;
    };
    const Case cases[] = {
        {"デフォルト入力デバイスの取得", -1,
            "デフォルト入力デバイスの取得に失敗しました (OSStatus -1)"},
        {"出力ミュートの変更", 2003332927,
            "出力ミュートの変更に失敗しました (OSStatus 2003332927)"},
        {"出力ミュート状態の取得", 0, "出力ミュート状態の取得に失敗しました (OSStatus 0)"},
        {"オーディオデバイス一覧の取得", -2147483647 - 1,
            "オーディオデバイス一覧の取得に失敗しました (OSStatus -2147483648)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const AudioOperationError error(QString::fromUtf8(c.operation), c.status);
        EXPECT_EQ(error.description(), QString::fromUtf8(c.expected));
        EXPECT_STREQ(error.what(), c.expected);
    }
}
