#include "CommandLineProbes.h"

#include "Audio/AudioMediaType.h"
#include "Foundation/LocalizedError.h"
#include "Foundation/TextSupport.h"

#include <QFileInfo>

namespace vocapel::CommandLineProbes {

std::optional<qint64> quotaProbeRounds(const QStringList& arguments)
{
    const qsizetype index = arguments.indexOf(QStringLiteral("--rounds"));
    if (index < 0)
        return 3;
    if (index + 1 >= arguments.size())
        return std::nullopt;
    const std::optional<qint64> rounds = TextSupport::parseDecimalInteger(arguments.at(index + 1));
    if (!rounds || *rounds <= 0)
        return std::nullopt;
    return rounds;
}

QString fileModeMediaType(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    // The file mode has always declared an M4A file as "audio/mp4", the name the MP4
    // container registers; the recordings use "audio/m4a".
    if (extension == QLatin1String("m4a"))
        return QStringLiteral("audio/mp4");
    // Any other extension is sent as MP3.
    return AudioMediaType::ofExtension(extension).value_or(QStringLiteral("audio/mp3"));
}

QString fileModeAnnouncement(const QString& path, qint64 byteCount)
{
    return QStringLiteral("[ファイルモード] ") + QFileInfo(path).fileName() + QStringLiteral(" (")
        + TextSupport::formatFixed(double(byteCount / 1024), 0) + QStringLiteral(" KB)");
}

} // namespace vocapel::CommandLineProbes

namespace vocapel::CommandLineMessages {

QString description(const std::exception& error)
{
    if (const auto* localized = dynamic_cast<const LocalizedError*>(&error))
        return localized->description();
    return QString::fromUtf8(error.what());
}

QString singleLine(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    bool pendingSpace = false;
    for (const char32_t character : text.toUcs4()) {
        if (TextSupport::isWhiteSpaceOrNewline(character)) {
            pendingSpace = !folded.isEmpty();
            continue;
        }
        if (pendingSpace)
            folded += QLatin1Char(' ');
        pendingSpace = false;
        folded += QString::fromUcs4(&character, 1);
    }
    return folded;
}

QString failure(const std::exception& error)
{
    return errorPrefix() + singleLine(description(error));
}

} // namespace vocapel::CommandLineMessages
