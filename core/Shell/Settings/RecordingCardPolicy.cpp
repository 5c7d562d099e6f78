#include "Shell/Settings/RecordingCardPolicy.h"

#include "Foundation/FileSupport.h"

namespace vocapel::RecordingCardPolicy {

std::optional<QString> disconnectedInputDeviceTitle(const QString& chosenUID,
    const QList<AudioInputDevice>& devices, const QMap<QString, QString>& knownNames)
{
    if (chosenUID.isEmpty())
        return std::nullopt;
    for (const AudioInputDevice& device : devices) {
        if (device.uid == chosenUID)
            return std::nullopt;
    }
    return knownNames.value(chosenUID, chosenUID) + QStringLiteral(" (未接続)");
}

QString retentionNote(const QString& recordingsDirectory, const QString& homeDirectory)
{
    return QStringLiteral("保存先: ")
        + FileSupport::homeShortened(recordingsDirectory, homeDirectory)
        + QStringLiteral("（履歴が300件を超えた分は録音ごと自動削除されます）");
}

} // namespace vocapel::RecordingCardPolicy
