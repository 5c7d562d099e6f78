#include "CrashDetector.h"

#include "Util/TextSupport.h"

namespace vocapel::CrashDetector {

QString scrubbed(const QString& text, const QString& homeDirectory, const QString& userName)
{
    QString result = text;
    if (!homeDirectory.isEmpty())
        result.replace(homeDirectory, QStringLiteral("~"), Qt::CaseSensitive);
    if (TextSupport::graphemeCount(userName) >= 2)
        result.replace(userName, QStringLiteral("<user>"), Qt::CaseSensitive);
    return result;
}

} // namespace vocapel::CrashDetector
