#pragma once

namespace vocapel {

// Loads and saves the launcher layout.
class LauncherLayoutStoring {
public:
    virtual ~LauncherLayoutStoring() = default;
};

} // namespace vocapel
