#pragma once

#include "Settings/Launcher/LauncherLayout.h"

namespace vocapel {

// Loads and saves the launcher layout.
class LauncherLayoutStoring {
public:
    virtual ~LauncherLayoutStoring() = default;
    // The stored layout, repaired; never fails (an unusable file gives the default layout).
    virtual LauncherLayout loadLauncher() = 0;
    // Stores the layout, repaired first. Throws when it cannot; the stored one then stays.
    virtual void saveLauncher(const LauncherLayout& layout) = 0;
};

} // namespace vocapel
