#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vocapel {

// The pages of the desktop's own settings program that the program points the user at.
enum class DesktopSettingsPanel {
    // Typing: layouts, repeat, the keys' own functions.
    keyboard,
    // The desktop's own shortcuts, which may hold a key the program wants.
    keyboardShortcuts,
    // The microphone: which input is used and how loud.
    soundInput,
};

// Opens the running desktop's own settings program at one of its pages. Desktops differ in
// the program and in the pages they have, so callers ask first and offer no button for a
// page this desktop lacks.
class DesktopSettingsPanels {
public:
    virtual ~DesktopSettingsPanels() = default;

    // Whether this desktop has a settings page for `panel` and its program is installed;
    // looked up each time.
    virtual bool has(DesktopSettingsPanel panel) const = 0;
    // Starts the settings program at that page without waiting for it; false when the
    // desktop has no such page or the program did not start.
    virtual bool open(DesktopSettingsPanel panel) = 0;
};

// The settings program of the desktop this process runs in. Lines about a program that did
// not start go to `log` when one is given.
std::shared_ptr<DesktopSettingsPanels> createDesktopSettingsPanels(
    std::function<void(const QString&)> log = {});

} // namespace vocapel
