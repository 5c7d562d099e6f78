#include "BugReportSupport.h"

#include <QStringList>

namespace vocapel::BugReportSupport {

QString tail(const QString& text, int lines)
{
    if (lines < 1 || text.isEmpty())
        return {};
    QStringList pieces = text.split(QLatin1Char('\n'));
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    const qsizetype start = std::max<qsizetype>(0, pieces.size() - lines);
    return pieces.mid(start).join(QLatin1Char('\n'));
}

} // namespace vocapel::BugReportSupport
