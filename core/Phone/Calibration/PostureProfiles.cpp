#include "PostureProfiles.h"

#include "Foundation/TextSupport.h"

#include <algorithm>

namespace vocapel::PostureProfiles {

QString stripProfile(const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 2 || key.at(0) != u'p')
        return key;
    const std::optional<qint64> id
        = TextSupport::parseDecimalInteger(QStringView(key).mid(1, slash - 1));
    if (!id || *id < 0)
        return key;
    return key.mid(slash + 1);
}

QString prefixed(const QString& key, int profile)
{
    return QStringLiteral("p%1/").arg(profile) + stripProfile(key);
}

bool isKanaContext(const QString& key)
{
    const QString path = stripProfile(key);
    const qsizetype slash = path.indexOf(u'/');
    return QStringView(path).first(slash < 0 ? path.size() : slash) == u"kana";
}

QPointF normalized(double centerX, double centerY, const QRectF& keysUnion)
{
    if (keysUnion.width() <= 0 || keysUnion.height() <= 0)
        return {0, 0};
    const double halfWidth = keysUnion.width() / 2;
    const double halfHeight = keysUnion.height() / 2;
    return {std::clamp((centerX - keysUnion.x() - halfWidth) / halfWidth, -1.0, 1.0),
        std::clamp((centerY - keysUnion.y() - halfHeight) / halfHeight, -1.0, 1.0)};
}

} // namespace vocapel::PostureProfiles
