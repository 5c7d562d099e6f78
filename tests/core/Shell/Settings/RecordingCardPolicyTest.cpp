#include "Shell/Settings/RecordingCardPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingCardPolicy, OffersAnUnpluggedMicrophoneUnderItsLastKnownNameElseItsId)
{
    const QList<AudioInputDevice> connected{
        {1, QStringLiteral("usb-mic"), QStringLiteral("USB マイク")}};
    const QMap<QString, QString> known{{QStringLiteral("usb-mic"), QStringLiteral("USB マイク")},
        {QStringLiteral("headset"), QStringLiteral("ヘッドセット")}};
    const struct {
        const char* chosen;
        QList<AudioInputDevice> devices;
        std::optional<QString> title;
    } cases[] = {
        {"", connected, std::nullopt},
        {"", {}, std::nullopt},
        {"usb-mic", connected, std::nullopt},
        {"headset", connected, QStringLiteral("ヘッドセット (未接続)")},
        {"never-seen", connected, QStringLiteral("never-seen (未接続)")},
        // A failed listing lists nothing: every chosen device is unplugged.
        {"usb-mic", {}, QStringLiteral("USB マイク (未接続)")},
        // Ids compare exactly.
        {"USB-MIC", connected, QStringLiteral("USB-MIC (未接続)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(RecordingCardPolicy::disconnectedInputDeviceTitle(
                      QString::fromUtf8(c.chosen), c.devices, known),
            c.title);
    }
}

TEST(RecordingCardPolicy, TheRetentionNoteNamesTheRecordingsFolderWithTheHomeAsTilde)
{
    const QString tail = QStringLiteral("（履歴が300件を超えた分は録音ごと自動削除されます）");
    const struct {
        const char* folder;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/ann/.local/share/Vocapel/recordings", "/home/ann",
            "~/.local/share/Vocapel/recordings"},
        {"/home/ann/.local/share/Vocapel/recordings", "/home/ann/",
            "~/.local/share/Vocapel/recordings"},
        // Only a whole folder name is the home.
        {"/home/anna/Vocapel/recordings", "/home/ann", "/home/anna/Vocapel/recordings"},
        {"/srv/data/Vocapel/recordings", "/home/ann", "/srv/data/Vocapel/recordings"},
        {"/srv/Vocapel/recordings", "/", "/srv/Vocapel/recordings"},
        {"/srv/Vocapel/recordings", "", "/srv/Vocapel/recordings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(RecordingCardPolicy::retentionNote(
                      QString::fromUtf8(c.folder), QString::fromUtf8(c.home)),
            QStringLiteral("保存先: ") + QString::fromUtf8(c.shown) + tail);
    }
}
