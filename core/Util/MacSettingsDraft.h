#pragma once

#include "Models/AppConfig.h"
#include "Models/SoundVolumes.h"
#include "Util/SettingsDraft.h"

namespace vocapel {

// The settings page's draft: the shared draft of the editable settings plus what only
// the desktop pages edit.
struct MacSettingsDraft {
    explicit MacSettingsDraft(const AppConfig& config);

    SettingsDraft draft;
    SoundVolumes soundVolumes;
    bool billingGuidanceDismissed = false;
    // The configuration's unknown key "failure_dialog"; true when absent or not a Boolean.
    bool failureDialog = true;

    bool operator==(const MacSettingsDraft&) const = default;
};

} // namespace vocapel
