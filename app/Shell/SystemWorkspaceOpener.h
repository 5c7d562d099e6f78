#pragma once

#include "Shell/WorkspaceOpening.h"

namespace vocapel {

// Opens addresses and files with the desktop's default handlers and starts programs.
class SystemWorkspaceOpener final : public WorkspaceOpening {
public:
    bool open(const QUrl& url) override;
    // Starts the program at the file URL, without a shell and without arguments; a desktop
    // entry (".desktop") through the desktop's launcher ("gio launch").
    void openApplication(const QUrl& at) override;
    // Through the file manager's interface on the session bus, else the folder.
    void reveal(const QUrl& file, Shown shown) override;
};

} // namespace vocapel
