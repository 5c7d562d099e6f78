#include "RecordingRetentionSupport.h"

#include "Audio/AudioMediaType.h"
#include "Foundation/TextSupport.h"

namespace vocapel::RecordingRetentionSupport {

namespace {

// The text after the last "." of the last path component; a leading dot (a hidden
// file's name) starts no extension.
QString pathExtension(const QString& path)
{
    QStringView name(path);
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1).toString();
}

} // namespace

std::optional<QString> mimeType(const QString& fileName)
{
    // Only the two formats the store keeps recordings in.
    const QString extension = pathExtension(fileName).toLower();
    if (extension != QLatin1String("m4a") && extension != QLatin1String("wav"))
        return std::nullopt;
    return AudioMediaType::ofExtension(extension);
}

std::optional<int> customPromptIndex(const std::optional<QString>& historyMode)
{
    static const QString prefix = QStringLiteral("custom");
    if (!historyMode || !historyMode->startsWith(prefix))
        return std::nullopt;
    const auto number
        = TextSupport::parseDecimalInteger(QStringView(*historyMode).mid(prefix.size()));
    if (!number || *number < 1 || *number > 5)
        return std::nullopt;
    return int(*number - 1);
}

} // namespace vocapel::RecordingRetentionSupport
