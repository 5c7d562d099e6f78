#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace vocapel::X11WindowTree {

// The first answer `find` gives for `window` or for its nearest ancestor below the root.
template <typename Find>
auto firstUp(Display* display, Window window, Find find) -> decltype(find(window))
{
    const Window root = DefaultRootWindow(display);
    // A bound on the walk: window trees are shallow, and a vanished window ends it anyway.
    for (int depth = 0; depth < 64 && window != None && window != root; ++depth) {
        if (auto found = find(window))
            return found;
        Window treeRoot = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &treeRoot, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        window = parent;
    }
    return std::nullopt;
}

} // namespace vocapel::X11WindowTree
