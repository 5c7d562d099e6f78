#include "Shell/SystemWorkspaceOpener.h"

#include "platform/FileReveal.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <memory>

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

void SystemWorkspaceOpener::reveal(const QUrl& file, Shown shown)
{
    auto nothingTookIt = std::make_shared<bool>(false);
    FileReveal::reveal(
        file,
        [shown = std::move(shown), nothingTookIt](bool) {
            if (shown)
                shown(!*nothingTookIt);
        },
        [nothingTookIt] { *nothingTookIt = true; });
}

} // namespace vocapel
