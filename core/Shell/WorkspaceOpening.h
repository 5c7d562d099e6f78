#pragma once

#include <QFileInfo>
#include <QUrl>
#include <functional>

namespace vocapel {

class WorkspaceOpening {
public:
    // Learns whether something on the desktop took a request.
    using Shown = std::function<void(bool shown)>;

    virtual ~WorkspaceOpening() = default;
    // Opens a web page, settings link, file or folder with the default handler;
    // true when the system accepted it.
    virtual bool open(const QUrl& url) = 0;
    // Launches or activates the application at a file URL.
    virtual void openApplication(const QUrl& at) = 0;
    // Shows the local file `file` in the file manager (or at least its folder). Returns at
    // once; `shown`, when given, learns later whether anything took the request. By
    // default it opens the folder.
    virtual void reveal(const QUrl& file, Shown shown)
    {
        const bool opened = open(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
        if (shown)
            shown(opened);
    }
};

} // namespace vocapel
