#pragma once

#include "Settings/AppConfig.h"
#include "Settings/SoundVolumes.h"
#include "Shell/Settings/SettingsDraft.h"

namespace vocapel {

// The settings page's draft: the shared draft of the editable settings plus what only
// the desktop pages edit.
struct DesktopSettingsDraft {
    explicit DesktopSettingsDraft(const AppConfig& config);

    SettingsDraft draft;
    SoundVolumes soundVolumes;
    bool billingGuidanceDismissed = false;
    // The configuration's unknown key "failure_dialog"; true when absent or not a Boolean.
    bool failureDialog = true;

    bool operator==(const DesktopSettingsDraft&) const = default;
};

} // namespace vocapel
