#pragma once

#include <QUrl>

namespace vocapel {

class WorkspaceOpening {
public:
    virtual ~WorkspaceOpening() = default;
    // Opens a web page, settings link, file or folder with the default handler;
    // true when the system accepted it.
    virtual bool open(const QUrl& url) = 0;
    // Launches or activates the application at a file URL.
    virtual void openApplication(const QUrl& at) = 0;
};

} // namespace vocapel
