#include "platform/SystemLog.h"

#include "Foundation/AppIdentity.h"

#include <syslog.h>

namespace vocapel::SystemLog {

void error(const QString& category, const QString& message)
{
    // openlog keeps the pointer, so the ident must live as long as the process.
    static const QByteArray ident = AppIdentity::bundleIdentifier().toUtf8();
    static const bool opened = [] {
        openlog(ident.constData(), LOG_PID, LOG_USER);
        return true;
    }();
    Q_UNUSED(opened);
    syslog(LOG_ERR, "[%s] %s", category.toUtf8().constData(), message.toUtf8().constData());
}

} // namespace vocapel::SystemLog
