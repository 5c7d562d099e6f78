#include "LauncherValidation.h"

#include "Foundation/TextSupport.h"

#include <QUrl>

namespace vocapel::LauncherValidation {

std::optional<QString> url(const QString& text)
{
    const bool webScheme
        = text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
    if (webScheme && QUrl(text, QUrl::StrictMode).isValid())
        return std::nullopt;
    return QStringLiteral("http:// か https:// で始まる URL を入れてください");
}

std::optional<QString> phraseText(const QString& text)
{
    if (!TextSupport::trimmedView(text).isEmpty())
        return std::nullopt;
    return QStringLiteral("本文を入れてください");
}

std::optional<QString> appPath(const QString&, bool exists)
{
    if (exists)
        return std::nullopt;
    return QStringLiteral("アプリが見つかりません");
}

} // namespace vocapel::LauncherValidation
