#include "LogTimestamp.h"

namespace vocapel {

QString localTimestamp(const QDateTime& when)
{
    // A fixed pattern with numeric fields only, so the locale cannot change it.
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace vocapel
