#pragma once

namespace vocapel {

// The launcher grid of "launcher.json"; the default is the built-in layout.
struct LauncherLayout {
    static LauncherLayout defaultLayout() { return {}; }
    bool operator==(const LauncherLayout&) const = default;
};

} // namespace vocapel
