#include "Shell/ThemeAssets.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/AppResources.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QFileInfo>

namespace vocapel::ThemeAssets {

QString rawValue(Kind kind)
{
    switch (kind) {
    case Kind::backgroundLight:
        return QStringLiteral("background-light");
    case Kind::backgroundDark:
        return QStringLiteral("background-dark");
    case Kind::stickerLeft:
        return QStringLiteral("sticker-left");
    case Kind::stickerRight:
        return QStringLiteral("sticker-right");
    }
    return {};
}

QString extension(Kind kind)
{
    return kind == Kind::backgroundLight || kind == Kind::backgroundDark ? QStringLiteral("jpg")
                                                                         : QStringLiteral("png");
}

std::optional<QString> imageURL(const std::optional<QString>& resources, const QString& themeID,
    Kind kind, const MissingReporter& reportMissing)
{
    if (ThemeCatalog::normalized(themeID) == ThemeCatalog::noneID())
        return std::nullopt;
    if (resources) {
        const QString path = QDir(*resources)
                                 .filePath(QStringLiteral("themes/") + themeID + QLatin1Char('/')
                                     + rawValue(kind) + QLatin1Char('.') + extension(kind));
        if (QFileInfo(path).isFile())
            return path;
    }
    if (reportMissing)
        reportMissing(
            QStringLiteral("Theme asset missing: ") + themeID + QLatin1Char('/') + rawValue(kind));
    return std::nullopt;
}

std::optional<QString> imageURL(const QString& themeID, Kind kind)
{
    return imageURL(AppResources::directory(), themeID, kind,
        [](const QString& message) { SystemLog::error(QStringLiteral("themes"), message); });
}

} // namespace vocapel::ThemeAssets
