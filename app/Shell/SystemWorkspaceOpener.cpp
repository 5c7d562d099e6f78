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
    if (!at.isLocalFile())
        return;
    const QString path = at.toLocalFile();
    // A desktop entry is no program: the desktop's own launcher starts what it names.
    if (path.endsWith(QLatin1String(".desktop")))
        QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), path});
    else
        QProcess::startDetached(path, {});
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
