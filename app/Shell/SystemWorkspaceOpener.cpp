#include "Shell/SystemWorkspaceOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace vocapel {

bool SystemWorkspaceOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void SystemWorkspaceOpener::openApplication(const QUrl& at)
{
    if (at.isLocalFile())
        QProcess::startDetached(at.toLocalFile(), {});
}

} // namespace vocapel
