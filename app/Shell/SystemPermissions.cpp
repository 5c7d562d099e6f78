#include "Shell/SystemPermissions.h"

#include "Shell/WorkspaceOpening.h"

#include <QUrl>

namespace vocapel::SystemPermissions {

namespace {

void openText(WorkspaceOpening& workspace, const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid())
        workspace.open(url);
}

} // namespace

bool fnUsageIsNone()
{
    return true;
}

void openKeyboardShortcutSettings(WorkspaceOpening& workspace)
{
    openText(workspace, keyboardShortcutSettingsURL());
}

void openKeyboardSettings(WorkspaceOpening& workspace)
{
    openText(workspace, keyboardSettingsURL());
}

} // namespace vocapel::SystemPermissions
