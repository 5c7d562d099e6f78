#include "Shell/Settings/RecordingCardPolicy.h"

#include <QDir>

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
    QString folder = QDir::cleanPath(recordingsDirectory);
    const QString home = QDir::cleanPath(homeDirectory);
    // Only a whole leading folder: "/home/ann" must not shorten "/home/anna/...".
    if (!homeDirectory.isEmpty() && home != QStringLiteral("/")) {
        if (folder == home)
            folder = QStringLiteral("~");
        else if (folder.startsWith(home + QLatin1Char('/')))
            folder = QStringLiteral("~") + folder.mid(home.size());
    }
    return QStringLiteral("保存先: ") + folder
        + QStringLiteral("（履歴が300件を超えた分は録音ごと自動削除されます）");
}

} // namespace vocapel::RecordingCardPolicy
